#pragma once

#include <vector>

class wxAuiMDIParentFrame;
class wxWindow;

/// The windows of the first two documents, the two editions, side by side: each in a tab group of
/// its own, the first on the left and the second on the right, half the width each, with the
/// divider between them the user's to drag. The other documents' windows stay with the first.
class CSideBySide {
public:
    explicit CSideBySide(wxAuiMDIParentFrame& frame) : m_frame(frame) {}

    /// Whether both windows are open, to be put side by side.
    bool IsPossible() const { return Pair().size() == 2; }
    /// Whether they are in tab groups of their own, whoever put them there.
    bool IsShown() const;
    /// Puts them side by side, or every window back in the first's tab group.
    void Show(bool sideBySide);
    /// Puts a window opened since the last call in the first's tab group while the two are side by
    /// side, wherever the notebook added it; a window the user moves later stays where it is put.
    void PlaceNewWindows();

private:
    std::vector<wxWindow*> Pair() const;
    void Join();
    void MoveToGroupOf(wxWindow* page, wxWindow* home, bool select);

    wxAuiMDIParentFrame& m_frame;
    std::vector<wxWindow*> m_placed;  // the windows open at the last PlaceNewWindows
};
