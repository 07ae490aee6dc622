#include "BusyWait.h"

#include "LockWait.h"

#include <sqlite3.h>

#include <iterator>

void BusyWait::install(sqlite3 *db)
{
    sqlite3_busy_handler(db, &BusyWait::callback, this);
}

int BusyWait::callback(void *self, int attempt)
{
    return static_cast<BusyWait *>(self)->waitOnce(attempt) ? 1 : 0;
}

// One sleep of the wait; false gives up. Attempt 0 starts the wait for a new
// lock. The sleeps stay short, so that a lock freed for a moment among several
// computers is caught, and a window showing the wait keeps painting.
bool BusyWait::waitOnce(int attempt)
{
    static const int sleeps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
    if (attempt == 0)
        m_waited = 0;
    m_waiting = true;
    bool keep = m_waited < m_timeout;
    if (m_lockWait) {
        m_asking = true;
        try {
            keep = m_lockWait->keepWaiting(m_waited, m_archive);
        } catch (...) {
            keep = false; // nothing may cross the engine's callback
        }
        m_asking = false;
    }
    if (!keep)
        return false;
    const int sleep = attempt < int(std::size(sleeps)) ? sleeps[attempt] : sleeps[std::size(sleeps) - 1];
    sqlite3_sleep(sleep);
    m_waited += sleep;
    return true;
}

void BusyWait::end()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_lockWait)
        m_lockWait->waitEnded();
}
