#pragma once

#include <wx/timer.h>

#include <optional>

/// Answers the one print dialog that appears while it exists, GTK's own, as a user would: it
/// reads the copies and the orientation the dialog starts from, then either chooses `copies`
/// and `landscape` and accepts, or, given no choice, cancels. Print dialogs run modally, so it
/// polls from a timer.
class PrintDialogAnswerer {
public:
    struct Choice {
        int copies;
        bool landscape;
    };
    explicit PrintDialogAnswerer(std::optional<Choice> choose = std::nullopt);

    /// What the dialog started from; empty while none has been answered.
    const std::optional<Choice>& Shown() const { return m_shown; }

private:
    void Poll();

    std::optional<Choice> m_choose;
    std::optional<Choice> m_shown;
    wxTimer m_timer;
};
