#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <vector>

/// Answers every GTK message box that appears while it exists, as a user pressing OK would,
/// and keeps what each one said. Message boxes run modally, so it polls from a timer.
class MessageBoxWatcher {
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();

    /// Primary and secondary text of each box answered so far, joined by a line feed.
    const std::vector<wxString>& Texts() const { return m_texts; }

private:
    void Poll();

    wxTimer m_timer;
    std::vector<wxString> m_texts;
};
