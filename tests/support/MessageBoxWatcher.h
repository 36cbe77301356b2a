#pragma once

#include <wx/defs.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <vector>

/// Answers every GTK message box that appears while it exists, as a user pressing the button
/// `answer` (wxID_OK, wxID_YES or wxID_NO) would, and keeps what each one said. Message boxes
/// run modally, so it polls from a timer.
class MessageBoxWatcher {
public:
    explicit MessageBoxWatcher(int answer = wxID_OK);
    ~MessageBoxWatcher();

    /// Primary and secondary text of each box answered so far, joined by a line feed.
    const std::vector<wxString>& Texts() const { return m_texts; }

private:
    void Poll();

    int m_response;
    wxTimer m_timer;
    std::vector<wxString> m_texts;
};
