/*
 * Flattens the base look: one colour at both ends of the strip, rectangular tabs, and four tab
 * colours that start over at the fifth tab.
 */
#include "looks/MFCVisualManagerOfficeXP.h"

LookColours CMFCVisualManagerOfficeXP::GetLook() const
{
    LookColours look = CMFCVisualManager::GetLook();
    look.tabs.background = look.tabs.backgroundBottom = wxColour(247, 246, 243);
    look.tabs.border = look.barBorder = wxColour(128, 128, 128);
    look.tabs.shape = TabShape::Rectangle;
    look.tabs.tabColours = {{214, 224, 245}, {255, 238, 194}, {222, 232, 206}, {248, 214, 214}};
    look.barFace = wxColour(239, 237, 229);
    return look;
}
