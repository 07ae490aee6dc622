#pragma once

#include "BusyWait.h"
#include "Engine.h"

#include <QHash>
#include <QStringList>

class LockWait;
class StatementWatch;

struct sqlite3;

// The archive on SQLite. Every connection gets the ITALIANO collation and a like()
// that ignore case as the archive's text columns expect (see ItalianText).
class SqliteEngine : public Engine
{
public:
    SqliteEngine();
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine &) = delete;
    SqliteEngine &operator=(const SqliteEngine &) = delete;

    // How long an operation waits, at most, while another computer holds the
    // archive; a minute unless set. With a LockWait set, it decides instead.
    void setBusyTimeout(int milliseconds) { m_busy.setTimeout(milliseconds); }
    // Told of every wait for another computer (not owned; null for none).
    void setLockWait(LockWait *lockWait) { m_busy.setLockWait(lockWait); }

    // Watches every statement from now on (not owned; null for none): SQLite's
    // progress handler asks it every few thousand steps of the engine.
    void setStatementWatch(StatementWatch *watch);

    void open(const QString &path, Mode mode) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    QString path() const override { return m_path; }

    std::unique_ptr<Cursor> query(const QString &sql, const QVariantList &params = {}) override;
    int execute(const QString &sql, const QVariantList &params = {}) override;
    qint64 lastInsertId() const override;
    QString counterKey(const QString &table) override;

    void beginWrite() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // The archive's triggers and views, each as the user is told of it
    // ("trigger «nome» sulla tabella T", "vista «nome»"). The delivered schema
    // has none: one found was added by someone with the file in hand.
    QStringList triggersAndViews();

    // Registers the collation and like() on a raw connection; the archive builder
    // uses it on the file it creates.
    static void registerFunctions(sqlite3 *db);
    // A file whose last write was interrupted (a computer that crashed while
    // storing) keeps the journal of it, which only a connection that may write
    // rolls back: a read-only opening refuses the file until then. Rolls it
    // back with a brief read-write opening; raises SqlError saying what
    // happened and what to do when this user may not write the file.
    static void rollBackInterruptedWrite(const QString &path);

private:
    // The connection opened and its catalogue read; raises SqlError.
    static sqlite3 *openConnection(const QString &path, int flags, BusyWait *busy);
    void requireOpen() const;
    void closeConnection();
    // The statement prepared; 'takesWriteLock' tells whether running it writes
    // and so wants the write lock taken first.
    std::unique_ptr<Cursor> prepare(const QString &sql, const QVariantList &params, bool *takesWriteLock);
    // A statement of SQLite's own (no dialect), with no rows.
    void run(const char *sql);
    void installWatch();
    static int progress(void *self);

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    BusyWait m_busy;
    StatementWatch *m_watch = nullptr;
    // The watch is being asked: the connection is in the middle of a step.
    bool m_watchAsking = false;
    QHash<QString, QString> m_counterKeys;
};
