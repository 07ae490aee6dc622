#pragma once

#include "Clock.h"

#include <QList>

// A clock that stands still at the time the test sets. A pause does not wait:
// it is recorded and moves the clock on by its length, as the real pause would.
class TestClock : public Clock
{
public:
    TestClock();

    QDateTime now() const override { return m_now; }
    void pause(int milliseconds) override;

    void setNow(const QDateTime &now) { m_now = now; }
    // The pauses asked for, in milliseconds, in order.
    const QList<int> &pauses() const { return m_pauses; }

    // Back to the start time (15 March 2024, 10:30:00, local time) with no pauses.
    void reset();
    static QDateTime startTime();

private:
    QDateTime m_now;
    QList<int> m_pauses;
};
