#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <vector>

/// What one of a page's dialogs showed on screen, and what a screen reader finds of it.
struct ShownPageDialog {
    wxString title;
    std::vector<wxString> texts;    ///< its labels but the buttons', in order
    std::vector<wxString> whole;    ///< those of its texts shown on one line and uncut
    std::vector<wxString> buttons;  ///< in order
    wxString accessibleName;
    wxString accessibleDescription;
};

/// Answers each dialog a page shows while it exists (an alert, a confirmation, a prompt, the
/// question before a page is left) by pressing the button labelled `answer`, as a user would,
/// or leaves it open when `answer` is empty; keeps what each showed once on screen. It polls
/// from a timer.
class PageDialogAnswerer {
public:
    explicit PageDialogAnswerer(const wxString& answer);
    ~PageDialogAnswerer();

    const std::vector<ShownPageDialog>& Shown() const { return m_shown; }

private:
    void Poll();

    wxString m_answer;
    wxTimer m_timer;
    std::vector<void*> m_seen;  // the windows recorded, while they are open
    std::vector<ShownPageDialog> m_shown;
};
