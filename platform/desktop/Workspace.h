#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <vector>

class wxConfigBase;

/// What the profile keeps of the main window between runs: its placement, whether it was
/// maximised, the layout of its bars, whether the status bar shows and whether the two editions
/// were side by side. Entries that cannot be
/// read, or hold what no run writes, are left at their defaults.
struct CWorkspace {
    std::optional<wxRect> placement;  ///< the window's last placement when not maximised
    bool maximized = false;
    wxString bars;  ///< the bar manager's own description of the layout
    bool statusBar = true;
    bool sideBySide = false;

    struct Display {
        wxRect bounds;
        wxRect clientArea;  ///< without the desktop's panels
    };

    /// The workspace in `config`, each entry checked: a flag other than 0 or 1, or a placement
    /// that is no number or that FitToDisplays refuses among `displays`, counts as absent and is
    /// taken out of `config`, so that it is never written back. A placement is read as fitted.
    static CWorkspace Read(wxConfigBase& config, const std::vector<Display>& displays);
    /// Writes it all back; without a placement, the profile keeps none.
    void Write(wxConfigBase& config) const;
    /// `placement` fitted into the client area of the display under the middle of its title,
    /// among `displays`; none when no display is there or too little of the window would show,
    /// so that the window never opens off screen.
    static std::optional<wxRect> FitToDisplays(wxRect placement, const std::vector<Display>& displays);
    /// A window of `size`, made to fit, in the middle of `display`.
    static wxRect Centred(const wxSize& size, const wxRect& display);
};
