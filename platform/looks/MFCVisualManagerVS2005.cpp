/*
 * Changes the base look's strip, border, tab shape and bar face; the text and tab colours stay the
 * base's.
 */
#include "looks/MFCVisualManagerVS2005.h"

LookColours CMFCVisualManagerVS2005::GetLook() const
{
    LookColours look = CMFCVisualManager::GetLook();
    look.tabs.background = wxColour(228, 226, 213);
    look.tabs.backgroundBottom = wxColour(212, 208, 200);
    look.tabs.border = look.barBorder = wxColour(127, 157, 185);
    look.tabs.shape = TabShape::Trapezoid;
    look.barFace = wxColour(236, 233, 216);
    return look;
}
