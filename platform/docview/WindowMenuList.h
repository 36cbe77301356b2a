#pragma once

#include <wx/string.h>

class wxAuiMDIParentFrame;

/// The numbered list of document windows that a tabbed frame's Window menu shows after its own
/// items, the active one checked; choosing one makes it the active window, its page focused.
class CWindowMenuList {
public:
    /// The list in `frame`'s menu that holds the command `anchor` (the Window menu's New Window).
    CWindowMenuList(wxAuiMDIParentFrame& frame, int anchor);

    /// Brings the list up to date with the frame's document windows; does nothing when it is.
    void Update();
    /// Activates the window of list command `id`.
    void Activate(int id);

private:
    struct Entry {
        wxString label;
        bool active;
        bool operator==(const Entry& other) const { return label == other.label && active == other.active; }
    };

    wxAuiMDIParentFrame& m_frame;
    int m_anchor;
};
