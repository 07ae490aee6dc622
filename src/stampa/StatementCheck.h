#pragma once

#include <QString>

struct sqlite3;

// The report program only reads the archive. Every statement of a request is
// checked before it runs, on a read-only connection of the check's own: it must
// be one statement that returns rows, that SQLite calls read-only, and that
// reads tables and calls functions only. Refused: anything that writes (an
// UPDATE, a VACUUM INTO that copies the archive to another file), attaches
// another file, changes the connection (PRAGMA, BEGIN) or holds a second
// statement after a ';'.
//
// On a server every statement runs in a read-only transaction undone after it,
// which the server itself keeps; the check there refuses, before it runs, a
// text that is not one SELECT and one that names a function reaching beyond
// its own reading: one that stops or signals other sessions (pg_terminate_backend,
// pg_cancel_backend, pg_notify), sleeps or waits (pg_sleep, the advisory locks),
// changes the session (set_config), reads or writes the server's files, or runs
// SQL given as a text (query_to_xml, dblink).
class StatementCheck
{
public:
    enum class Verdict { Reads, Refused, Unreadable, ServerFunction };

    StatementCheck() = default;
    ~StatementCheck();
    StatementCheck(const StatementCheck &) = delete;
    StatementCheck &operator=(const StatementCheck &) = delete;

    // The archive the statements will run on (raises SqlError when it cannot be opened).
    void open(const QString &archivePath);
    // The statements will run on a server.
    void openServer();
    void close();

    // Raises ReportError, naming the report and the statement, when the
    // statement does more than read; SqlError when it cannot be read at all.
    void requireReading(const QString &sql, const QString &reportName) const;

    // The verdict on a statement of the archive's dialect.
    Verdict verdict(const QString &sql, QString *engineMessage = nullptr) const;

private:
    Verdict serverVerdict(const QString &sql, QString *function) const;

    sqlite3 *m_db = nullptr;
    bool m_server = false;
};
