#pragma once

#include "Engine.h"

#include <QHash>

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

    // How long a statement waits for another computer's write to end.
    void setBusyTimeout(int milliseconds) { m_busyTimeout = milliseconds; }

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

    // Registers the collation and like() on a raw connection; the archive builder
    // uses it on the file it creates.
    static void registerFunctions(sqlite3 *db);

private:
    void requireOpen() const;
    // A statement of SQLite's own (no dialect), with no rows.
    void run(const char *sql);

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    int m_busyTimeout = 5000;
    QHash<QString, QString> m_counterKeys;
};
