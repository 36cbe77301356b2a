/*
 * Lays blues over the base look's strip, borders, text and bars; the slanted tabs and their eight
 * colours stay the base's.
 */
#include "looks/MFCVisualManagerOffice2003.h"

LookColours CMFCVisualManagerOffice2003::GetLook() const
{
    LookColours look = CMFCVisualManager::GetLook();
    look.tabs.background = wxColour(221, 236, 254);
    look.tabs.backgroundBottom = wxColour(129, 169, 226);
    look.tabs.border = look.barBorder = wxColour(59, 97, 156);
    look.tabs.text = look.barText = wxColour(0, 21, 110);
    look.barFace = wxColour(195, 218, 249);
    return look;
}
