#pragma once

#include <QDate>
#include <QDateTime>

// The date and time the program works with, and its fixed pauses (the wait
// before starting the report program, the wait between two print requests).
// Tests set the time and see the pauses without waiting for them.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // Waits the given milliseconds without running the event loop, so that no
    // window reacts in the meantime.
    virtual void pause(int milliseconds) = 0;
};
