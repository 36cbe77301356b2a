/*
 * Overlays the style resource's colours on the base look with rectangular tabs, or keeps that base
 * without them.
 */
#include "looks/MFCVisualManagerWindows7.h"

#include "res/EmbeddedFiles.h"

LookColours CMFCVisualManagerWindows7::GetLook() const
{
    LookColours base = CMFCVisualManager::GetLook();
    base.tabs.shape = TabShape::Rectangle;
    return ReadStyleResource(FindEmbeddedFile("WINDOWS7_IDX_STYLE"), base).value_or(base);
}
