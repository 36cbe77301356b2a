#pragma once

/// Tells the user's scrolling of a page from the page's own (scripts, a jump to an anchor,
/// content arriving, the program's own scrolling) by the inputs that come before it: a scroll is
/// the user's while a button pressed on the scroll bar is held, or one pressed elsewhere drags,
/// shortly after a turn of the wheel or a scrolling key, and for as long as a scroll the user set
/// off goes on moving without a pause. A click is no scroll: what moves while it is held, the
/// page moved. Times are wall-clock milliseconds, which the page's clock reads too.
class CUserScrolling {
public:
    enum class Input { Wheel, Key, PressOnScrollBar, Press, Drag, Release };

    /// A wheel's or a key's scroll starts within this time of it, smooth scrolling included.
    static constexpr double kAfterInput = 400;
    /// A scroll the user set off goes on while it moves at least this often, also on a machine
    /// too busy to draw every frame...
    static constexpr double kPause = 250;
    /// ...and for no longer than this after the user's last input.
    static constexpr double kLongest = 2000;

    void OnInput(Input input, double time);
    /// Whether the page's scroll at `time` is the user's; asked of each scroll in turn.
    bool IsUsers(double time);
    /// The program scrolls the page, or the page is another: no input before counts any more.
    void Forget();

private:
    void Open(double time, double until);  // a scroll from `time` to `until` is the user's

    bool m_held = false;      // a button, from its press to its release
    double m_openFrom = 0;    // a scroll from then...
    double m_openUntil = -1;  // ...until then is the user's; none while m_openUntil < m_openFrom
    double m_lastInput = -1;
    double m_lastUsers = -1;  // the last scroll of the user's, or -1 since the last Forget
};
