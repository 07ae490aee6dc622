#pragma once

#include <QString>

class LockWait;
struct sqlite3;

// The engine's wait for a lock another connection holds: short sleeps, at most
// 'timeout' in all unless a LockWait is set, which then decides how long.
class BusyWait
{
public:
    // Installs this wait as the connection's busy handler.
    void install(sqlite3 *db);
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    int timeout() const { return m_timeout; }
    void setLockWait(LockWait *lockWait) { m_lockWait = lockWait; }
    void setArchive(const QString &archive) { m_archive = archive; }
    // Whether the LockWait is being asked right now: the connection must not be
    // used from inside that call (a window painting while it waits may run
    // other handlers).
    bool asking() const { return m_asking; }

    // A scope over one operation of the engine (operations nest): when the
    // outermost ends after a wait, the LockWait hears that the wait is over.
    class Scope
    {
    public:
        explicit Scope(BusyWait &wait) : m_wait(wait) { ++m_wait.m_depth; }
        ~Scope()
        {
            if (--m_wait.m_depth == 0)
                m_wait.end();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        BusyWait &m_wait;
    };

private:
    static int callback(void *self, int attempt);
    bool waitOnce(int attempt);
    void end();

    LockWait *m_lockWait = nullptr;
    QString m_archive;
    int m_timeout = 60000;
    int m_waited = 0;
    bool m_waiting = false;
    bool m_asking = false;
    int m_depth = 0;
};
