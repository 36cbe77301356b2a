/*
 * An input restarts the time and clears the used flags; Take then sets one kind's flag, and a
 * refused request changes nothing.
 */
#include "web/UserGestures.h"

void CUserGestures::OnInput(Clock::time_point now)
{
    m_lastInput = now;
    m_any = true;
    for (bool& used : m_used)
        used = false;
}

bool CUserGestures::IsActive(Clock::time_point now) const
{
    return m_any && now >= m_lastInput && now - m_lastInput <= kLifetime;
}

bool CUserGestures::Take(Use use, Clock::time_point now)
{
    bool& used = m_used[static_cast<int>(use)];
    if (!IsActive(now) || used)
        return false;
    used = true;
    return true;
}
