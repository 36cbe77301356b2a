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
    if (input == Input::Release && !m_pressed)
        return;
    if (m_openUntil < m_openFrom || time > m_openUntil + kSlack)
        m_openFrom = time;
    m_lastInput = time;
    switch (input) {
    case Input::Wheel:
    case Input::Key: m_openUntil = m_pressed ? kForever : std::max(m_openUntil, time + kAfterInput); break;
    case Input::Press:
        m_pressed = true;
        m_openUntil = kForever;
        break;
    case Input::Release:
        // What moved while the button was held may be told after its release.
        m_pressed = false;
        m_openUntil = time;
        break;
    }
}

bool CUserScrolling::IsUsers(double time)
{
    const bool opened = m_openFrom - kSlack <= time && time <= m_openUntil + kSlack;
    const bool goingOn = m_lastUsers >= 0 && time - m_lastUsers <= kPause && time - m_lastInput <= kLongest;
    if (!opened && !goingOn)
        return false;
    m_lastUsers = std::max(m_lastUsers, time);
    return true;
}

void CUserScrolling::Forget() { *this = CUserScrolling(); }
