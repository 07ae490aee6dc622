/*
 * Keeps time as a stored value; a pause of zero or less is recorded but leaves the time unchanged.
 */
#include "TestClock.h"

TestClock::TestClock()
    : m_now(startTime())
{
}

void TestClock::pause(int milliseconds)
{
    m_pauses.append(milliseconds);
    if (milliseconds > 0)
        m_now = m_now.addMSecs(milliseconds);
}

void TestClock::reset()
{
    m_now = startTime();
    m_pauses.clear();
}

QDateTime TestClock::startTime()
{
    return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0));
}
