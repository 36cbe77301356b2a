#pragma once

#include <chrono>
#include <cstdint>

/// The user's clicks and key presses on one page, as the budget for what the page may do
/// beyond itself: each input allows each kind of request once, for a few seconds, however
/// often the page asks within them.
class CUserGestures {
public:
    using Clock = std::chrono::steady_clock;

    /// What a page may do once per input.
    enum class Use : std::uint8_t { NewWindow, OtherProgram, Print, Download, ScriptDialog, Navigation, Count };

    /// How long an input allows its requests: the browsers' transient user activation.
    static constexpr std::chrono::seconds kLifetime{5};

    /// A click or key press of the user's on the page.
    void OnInput(Clock::time_point now);
    /// Whether the page may do `use` now, using the latest input up for that kind.
    bool Take(Use use, Clock::time_point now);
    /// Whether an input is recent enough to allow anything.
    bool IsActive(Clock::time_point now) const;
    /// Whether there has been any input at all.
    bool HadInput() const { return m_any; }

private:
    Clock::time_point m_lastInput{};
    bool m_any = false;
    bool m_used[static_cast<int>(Use::Count)] = {};
};
