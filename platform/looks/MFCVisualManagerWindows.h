#pragma once

#include "looks/MFCVisualManager.h"

/// The Windows XP look: the desktop's beige bars; with themed tabs, rounded tabs lit by an
/// orange line when active, as the XP theme draws them.
class CMFCVisualManagerWindows : public CMFCVisualManager {
public:
    LookColours GetLook() const override;

    /// Whether document tabs follow the XP theme; once set, it stays for the run.
    static bool m_b3DTabsXPTheme;
};
