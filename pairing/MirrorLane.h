#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class IPairedView;

/// The mirrored moves into one tab: whether the one sent last has arrived, the newest one held
/// back while it has not (or while the pages' own moves come faster than the tab should follow),
/// and the quiet spell after an arrival in which the page's own moves answer its arriving.
class CMirrorLane {
public:
    using Clock = std::chrono::steady_clock;

    /// A page's own moves are mirrored into a tab at most this often.
    static constexpr std::chrono::milliseconds kPageMoveInterval{100};
    /// After an arrival, and again after its page has loaded, the page's own moves are its answer.
    static constexpr std::chrono::milliseconds kQuiet{500};
    /// A move that has not arrived by then went nowhere (refused, or stayed by the user).
    static constexpr std::chrono::seconds kArrivalTimeout{10};

    /// 1 from a move sent into the tab until the tab's next completion.
    std::int32_t Awaited() const { return m_bAwaited; }
    /// Expects the tab's next completion as an arrival, wherever it ends.
    void Await(Clock::time_point now);
    /// Forgets the arrival expected and the move held back.
    void Reset();

    /// A completion of the tab's; true when it was the arrival expected.
    bool OnCompleted(Clock::time_point now);
    /// The tab's page has loaded.
    void OnDocumentComplete(Clock::time_point now);
    /// Whether a move the tab's page makes by itself now answers its arrival.
    bool IsQuiet(Clock::time_point now) const;

    /// Sends `url` into `target` now, or holds it back, in place of any move held before.
    void Deliver(IPairedView& target, std::wstring url, bool byPage, Clock::time_point now);
    /// Where the tab is without the move held back: where the move on its way goes (empty when it
    /// was not sent there), else `location`.
    const std::wstring& Heading(const std::wstring& location) const;
    /// Drops the move held back, which is out of date.
    void DropHeld() { m_held.reset(); }
    /// Sends the move held back if it is due, and gives up an arrival that never came.
    void Flush(IPairedView* target, Clock::time_point now);
    /// When Flush has something to do next, if ever.
    std::optional<Clock::time_point> NextDue() const;

private:
    struct Held {
        std::wstring url;
        bool byPage;
    };

    Clock::time_point DueOf(const Held& held) const;
    void Send(IPairedView& target, const Held& move, Clock::time_point now);

    std::int32_t m_bAwaited = 0;
    Clock::time_point m_sentAt{};
    std::wstring m_sentUrl;
    Clock::time_point m_pageMoveSentAt{};
    Clock::time_point m_arrivedAt{};
    bool m_loading = false;  // the page arrived at has not loaded yet
    Clock::time_point m_quietUntil{};
    std::optional<Held> m_held;
};
