#pragma once

#include <QString>

// Told while another computer holds the archive and this one waits for it, so
// that the program can say so and let the user give up. Set on the engine
// (SqliteEngine::setLockWait); called on the thread that runs the statement.
class LockWait
{
public:
    virtual ~LockWait() = default;

    // Called over and over while the wait lasts, 'waitedMs' the time waited so
    // far for this lock. False gives up: the operation then fails, and a store
    // is reported as not made.
    virtual bool keepWaiting(int waitedMs, const QString &archive) = 0;
    // The wait is over: the lock was taken, or the operation gave up.
    virtual void waitEnded() = 0;
};
