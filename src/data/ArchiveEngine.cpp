/*
 * Holds at most one engine and forwards the calls to it. The timeout, the lock wait and the
 * statement watch are kept here as well as in the engine, so they can be set before open() and
 * hold for each archive opened later. For a file archive, open() and close() also announce and
 * withdraw its presence, and writes check that it is still there.
 */
#include "ArchiveEngine.h"

#include "EngineErrorText.h"
#include "PercorsoFile.h"
#include "PostgresEngine.h"
#include "PresenzaArchivio.h"
#include "SqliteEngine.h"

#include <utility>

ArchiveEngine::ArchiveEngine() = default;
// Destroying m_engine alone would leave the presence announced; close() withdraws it too.
ArchiveEngine::~ArchiveEngine()
{
    close();
}

void ArchiveEngine::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (auto *file = dynamic_cast<SqliteEngine *>(m_engine.get()))
        file->setBusyTimeout(milliseconds);
    else if (auto *server = dynamic_cast<PostgresEngine *>(m_engine.get()))
        server->setLockTimeout(milliseconds);
}

void ArchiveEngine::setLockWait(LockWait *lockWait)
{
    m_lockWait = lockWait;
    // Only the file engine takes a lock wait; with a server open the pointer is just kept for the
    // next file.
    if (auto *file = dynamic_cast<SqliteEngine *>(m_engine.get()))
        file->setLockWait(lockWait);
}

void ArchiveEngine::setStatementWatch(StatementWatch *watch)
{
    m_watch = watch;
    if (auto *file = dynamic_cast<SqliteEngine *>(m_engine.get()))
        file->setStatementWatch(watch);
    else if (auto *server = dynamic_cast<PostgresEngine *>(m_engine.get()))
        server->setStatementWatch(watch);
}

QStringList ArchiveEngine::triggersAndViews()
{
    if (auto *file = dynamic_cast<SqliteEngine *>(&engine()))
        return file->triggersAndViews();
    // The cast needs no check: open() creates only these two engine types, and engine() has
    // already thrown if there is none.
    return static_cast<PostgresEngine &>(engine()).triggersAndViews();
}

void ArchiveEngine::open(const QString &name, Mode mode)
{
    close();
    m_server = PercorsoFile::isServerArchive(name);
    if (m_server) {
        auto server = std::make_unique<PostgresEngine>();
        server->setLockTimeout(m_busyTimeout);
        server->setStatementWatch(m_watch);
        // The engine becomes m_engine only once its open() has returned. If that throws, no engine
        // is held and isOpen() stays false.
        server->open(name, mode);
        m_engine = std::move(server);
    } else {
        auto file = std::make_unique<SqliteEngine>();
        file->setBusyTimeout(m_busyTimeout);
        file->setLockWait(m_lockWait);
        file->setStatementWatch(m_watch);
        file->open(name, mode);
        m_engine = std::move(file);
        PresenzaArchivio::annuncia(name);
        m_announced = name;
    }
}

void ArchiveEngine::close()
{
    if (m_engine)
        m_engine->close();
    m_engine.reset();
    // Withdrawn after the engine has closed, so the presence covers the whole time the file is in
    // use. The exchange empties the name, which makes a second close() do nothing.
    if (!m_announced.isEmpty())
        PresenzaArchivio::ritira(std::exchange(m_announced, QString()));
}

// A presence file someone deleted is made again at the next store, so that a
// restore meanwhile still sees this program.
void ArchiveEngine::keepPresence()
{
    if (!m_announced.isEmpty())
        PresenzaArchivio::controlla(m_announced);
}

Engine &ArchiveEngine::engine()
{
    if (!m_engine)
        throw EngineErrorText::noArchiveOpen();
    return *m_engine;
}

std::unique_ptr<Cursor> ArchiveEngine::query(const QString &sql, const QVariantList &params)
{
    return engine().query(sql, params);
}

int ArchiveEngine::execute(const QString &sql, const QVariantList &params)
{
    keepPresence();
    return engine().execute(sql, params);
}

QString ArchiveEngine::counterKey(const QString &table)
{
    return engine().counterKey(table);
}

void ArchiveEngine::beginWrite()
{
    keepPresence();
    engine().beginWrite();
}

void ArchiveEngine::commit()
{
    engine().commit();
}

void ArchiveEngine::rollback()
{
    // Unlike commit(), does nothing when no archive is open instead of throwing.
    if (m_engine)
        m_engine->rollback();
}
