#pragma once

#include "Engine.h"

#include <QHash>
#include <QStringList>

#include <memory>

class StatementWatch;
struct pg_conn;
struct pg_result;

// The archive on a PostgreSQL server, named by a libpq connection URI
// (postgresql://host:port/database?user=...). The password never travels in
// the URI the programs keep: libpq's password file or the server's peer or
// certificate authentication supply it.
//
// The texts are the archive's dialect (JetDialect::toPostgres). Every name of
// the server's archive is lower case; the spellings of the file (Fedeli,
// NominativoVisualizzato) come back from the table pievario_nomi, so that a
// dataset sees the same column names on both. Values read back as on the file:
// yes/no -1/0, dates as 'YYYY-MM-DD HH:MM:SS'.
//
// A statement runs in a transaction of its own unless one is open; inside one,
// a refused statement is undone alone (a savepoint), as on the file. Read-only
// (Stampa), each statement runs in a read-only transaction that is then rolled
// back, so nothing it does can outlast it.
class PostgresEngine : public Engine
{
public:
    PostgresEngine();
    ~PostgresEngine() override;
    PostgresEngine(const PostgresEngine &) = delete;
    PostgresEngine &operator=(const PostgresEngine &) = delete;

    // How long a statement waits for a row another computer holds (lock_timeout).
    void setLockTimeout(int milliseconds);
    // Watches every statement from now on (not owned; null for none): the
    // server keeps its limit (statement_timeout), and while a statement runs
    // the watch is asked now and then; when it says stop, the statement is
    // cancelled on the server.
    void setStatementWatch(StatementWatch *watch);

    // Cancels on the server the statement a watched connection of this process
    // is running, if any. Safe in a signal handler: a program ended by a signal
    // leaves no statement running on the server after it.
    static void cancelRunningStatement();

    void open(const QString &uri, Mode mode) override;
    void close() override;
    bool isOpen() const override { return m_conn != nullptr; }
    QString path() const override { return m_uri; }

    std::unique_ptr<Cursor> query(const QString &sql, const QVariantList &params = {}) override;
    int execute(const QString &sql, const QVariantList &params = {}) override;
    qint64 lastInsertId() const override { return m_lastInsertId; }
    QString counterKey(const QString &table) override;

    void beginWrite() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // The triggers, rules and views of the archive's schema, each as the user
    // is told of it; the schema the programs make has none.
    QStringList triggersAndViews();

    // A statement of the server's own SQL, not of the dialect, with $1, $2 ...
    // marks (the copier's tables and rows); the number of rows it changed.
    int executeNative(const QString &sql, const QVariantList &params = {});

    // What the server's catalogue tells of the archive's tables, read once per
    // connection (again when a statement names a table it did not know).
    struct Catalogue;

private:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result *)>;

    void requireOpen();
    // The rows of a statement, run now; the columns of one, without running it.
    std::unique_ptr<Cursor> rows(const QString &sql, const QVariantList &params);
    std::unique_ptr<Cursor> describe(const QString &sql, const QVariantList &params);
    void configureSession();
    void loadCatalogue();
    // A text of the dialect, translated and run; the result, raising on failure.
    Result run(const QString &sql, const QVariantList &params, QHash<QString, QString> *aliases = nullptr,
               const QByteArray &suffix = QByteArray());
    // A text of the server's own SQL, without parameters.
    Result runNative(const QByteArray &sql);
    Result exec(const QByteArray &sql, const QVariantList &params);
    // The same, sent without waiting: the watch is asked while the server works.
    pg_result *execWatched(const QByteArray &sql, const QVariantList &params);
    [[noreturn]] void fail(pg_result *result);
    // INSERT INTO t ...: the table and whether the text sets its counter itself.
    QString insertTable(const QString &sql, bool *setsKey);
    void advanceCounter(const QString &table);
    void rememberSpellings(const QString &sql);

    pg_conn *m_conn = nullptr;
    QString m_uri;
    bool m_readOnly = false;
    int m_lockTimeout = 60000;
    StatementWatch *m_watch = nullptr;
    qint64 m_lastInsertId = 0;
    std::shared_ptr<Catalogue> m_catalogue;
};
