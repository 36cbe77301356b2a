#pragma once

#include <wx/defs.h>

#include <wx/window.h>

#include <vector>

class wxAuiManager;
class wxAuiMDIParentFrame;
class wxAuiTabCtrl;
class wxCommandEvent;
class wxKeyEvent;
typedef struct _GtkWidget GtkWidget;

/// Where the keyboard goes in a tabbed frame. Tab and Shift+Tab go round its stops (each dialog
/// bar, the active window's tab strip, its page) and out of a page at either end; F6 goes between
/// a page and its tabs; the window-switching keys keep the keyboard in the pages; at the start,
/// and whenever the keyboard is nowhere, it is in the page shown; after a modal dialog or a menu
/// it goes back where it was.
class CFrameKeyboard {
public:
    CFrameKeyboard(wxAuiMDIParentFrame& frame, wxAuiManager& bands);
    ~CFrameKeyboard();
    CFrameKeyboard(const CFrameKeyboard&) = delete;
    CFrameKeyboard& operator=(const CFrameKeyboard&) = delete;

    /// Binds the keys and the frame's notebook; the frame's window and bands must exist.
    void Install();

    /// Whether the keyboard is in `window`, as GTK knows it: a web page takes the focus by itself
    /// without wx hearing of it.
    bool HasKeyboardIn(const wxWindow* window) const;

private:
    wxAuiTabCtrl* TabStripOf(wxWindow* child) const;
    std::vector<wxWindow*> Stops() const;
    int CurrentStop(const std::vector<wxWindow*>& stops) const;
    void MoveToStop(int from, bool backward);
    static void GiveKeyboardTo(wxWindow& window, bool backward);
    void OnTabKey(wxKeyEvent& key);
    void OnNextPane(wxCommandEvent& event);
    void OnNextWindow(wxCommandEvent& event);
    void KeepKeyboardAtAStop();
    void Remember();
    void Forget();
    void Restore();

    bool OnPageLeft(bool backward);
    void OnActiveChanged(bool active);
    friend struct FrameKeyboardHandlers;

    wxAuiMDIParentFrame& m_frame;
    wxAuiManager& m_bands;
    GtkWidget* m_remembered = nullptr;  // where the keyboard was when the frame was left
    bool m_wasActive = false;
    unsigned m_pageKeyTime = 0;     // when the last Tab handed to a page was pressed
    unsigned m_leavingKeyTime = 0;  // when the Tab that took the keyboard out of a page was
    unsigned long m_focusMove = 0;
    unsigned long m_activeChange = 0;
};
