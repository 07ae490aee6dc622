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
    // Waits as long, for a pause the user sees (seconds between two print
    // requests): the windows are kept painted, but what the user types or
    // clicks meanwhile waits until the pause is over. A clock that does not
    // really wait takes it as any other pause.
    virtual void pauseKeepingPainted(int milliseconds) { pause(milliseconds); }
};
