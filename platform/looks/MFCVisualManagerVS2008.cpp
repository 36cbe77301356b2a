/*
 * Recolours the base look's strip, borders and bars and gives it trapezoid tabs.
 */
#include "looks/MFCVisualManagerVS2008.h"

LookColours CMFCVisualManagerVS2008::GetLook() const
{
    LookColours look = CMFCVisualManager::GetLook();
    look.tabs.background = wxColour(207, 221, 238);
    look.tabs.backgroundBottom = wxColour(176, 196, 222);
    look.tabs.border = look.barBorder = wxColour(105, 130, 170);
    look.tabs.shape = TabShape::Trapezoid;
    // A valid colour here turns on the thicker line on the active tab.
    look.tabs.activeAccent = wxColour(255, 200, 60);
    look.barFace = wxColour(233, 236, 250);
    return look;
}
