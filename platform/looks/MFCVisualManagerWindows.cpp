/*
 * Recolours the base look and picks the tab shape by a static flag, read at each GetLook.
 */
#include "looks/MFCVisualManagerWindows.h"

bool CMFCVisualManagerWindows::m_b3DTabsXPTheme = false;

LookColours CMFCVisualManagerWindows::GetLook() const
{
    LookColours look = CMFCVisualManager::GetLook();
    look.tabs.background = wxColour(245, 244, 234);
    look.tabs.backgroundBottom = wxColour(236, 233, 216);
    look.tabs.border = look.barBorder = wxColour(145, 155, 156);
    look.barFace = wxColour(236, 233, 216);
    // Only the themed branch sets an accent; otherwise it stays invalid and none is drawn.
    if (m_b3DTabsXPTheme) {
        look.tabs.shape = TabShape::Rounded;
        look.tabs.activeAccent = wxColour(255, 200, 60);
    } else {
        look.tabs.shape = TabShape::Rectangle;
    }
    return look;
}
