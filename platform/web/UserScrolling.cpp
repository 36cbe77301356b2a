/*
 * Inputs open a span of time in which scrolls count as the user's; a scroll accepted by IsUsers
 * can carry the next past its end, so each answer depends on earlier calls.
 */
#include "web/UserScrolling.h"

#include <algorithm>
#include <limits>

namespace {

// Pages read their clock to the millisecond.
constexpr double kSlack = 2;

constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace

void CUserScrolling::OnInput(Input input, double time)
{
    switch (input) {
    case Input::Press: m_held = true; break;
    case Input::PressOnScrollBar:
        m_held = true;
        Open(time, kForever);
        break;
    case Input::Drag:
        if (m_held)
            Open(time, kForever);
        break;
    case Input::Release:
        // What moved while the button was held may be told after its release.
        m_held = false;
        // A plain click opened no endless span, so one left by the wheel or a key keeps its end.
        if (m_openUntil == kForever) {
            m_openUntil = time;
            m_lastInput = time;
        }
        break;
    case Input::Wheel:
    case Input::Key: Open(time, time + kAfterInput); break;
    }
}

void CUserScrolling::Open(double time, double until)
{
    // Wheel turns at 1000 and 1300 make one span, 1000 to 1700; another at 1800 starts anew.
    if (m_openUntil < m_openFrom || time > m_openUntil + kSlack) {
        m_openFrom = time;
        m_openUntil = until;
    } else {
        m_openUntil = std::max(m_openUntil, until);
    }
    m_lastInput = time;
}

bool CUserScrolling::IsUsers(double time)
{
    const bool opened = m_openFrom - kSlack <= time && time <= m_openUntil + kSlack;
    // After a lone wheel turn at 1000, a scroll at 1390 is within the span, and one at 1600 counts
    // only by following it within kPause.
    const bool goingOn = m_lastUsers >= 0 && time - m_lastUsers <= kPause && time - m_lastInput <= kLongest;
    if (!opened && !goingOn)
        return false;
    m_lastUsers = std::max(m_lastUsers, time);
    return true;
}

void CUserScrolling::Forget() { *this = CUserScrolling(); }
