#pragma once

#include "Engine.h"

#include <QStringList>

#include <memory>

class LockWait;
class StatementWatch;

// The connection the programs hold: the archive's name picks the engine when
// it is opened, a file (SqliteEngine) or a server's connection URI
// (PostgresEngine, see PercorsoFile::isServerArchive); every call goes on to it.
// While a file is open the other programs can tell (PresenzaArchivio).
class ArchiveEngine : public Engine
{
public:
    ArchiveEngine();
    ~ArchiveEngine() override;

    // How long an operation waits, at most, while another computer holds the
    // archive (on a server: a row); a minute unless set.
    void setBusyTimeout(int milliseconds);
    // Told of every wait for another computer on a file (not owned; null for none).
    void setLockWait(LockWait *lockWait);
    // Watches every statement of this connection from now on, on a file or a
    // server (not owned; null for none).
    void setStatementWatch(StatementWatch *watch);
    // The archive's triggers and views (on a server its rules too), which the
    // programs' schema never defines (see SqliteEngine::triggersAndViews).
    QStringList triggersAndViews();
    // Whether the open archive is on a server.
    bool isServer() const { return m_server; }

    void open(const QString &name, Mode mode) override;
    void close() override;
    bool isOpen() const override { return m_engine && m_engine->isOpen(); }
    QString path() const override { return m_engine ? m_engine->path() : QString(); }

    std::unique_ptr<Cursor> query(const QString &sql, const QVariantList &params = {}) override;
    int execute(const QString &sql, const QVariantList &params = {}) override;
    qint64 lastInsertId() const override { return m_engine ? m_engine->lastInsertId() : 0; }
    QString counterKey(const QString &table) override;

    void beginWrite() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_engine && m_engine->inTransaction(); }

private:
    Engine &engine();
    void keepPresence();

    std::unique_ptr<Engine> m_engine;
    bool m_server = false;
    // The file archive this connection told the other programs it has open
    // (PresenzaArchivio); empty for none.
    QString m_announced;
    int m_busyTimeout = 60000;
    LockWait *m_lockWait = nullptr;
    StatementWatch *m_watch = nullptr;
};
