#include "StatementCheck.h"

#include "JetDialect.h"
#include "ReportError.h"
#include "SqlError.h"
#include "SqliteEngine.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// How long the check waits for another computer's write, as the engine does.
const int busyTimeout = 5000;

// What a statement that only reads asks of the engine while it is prepared:
// to select, to read a column, to call a function, a recursive query. Any other
// action (attach, pragma, transaction, writing a table) is denied and noted.
int onlyReading(void *denied, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        *static_cast<bool *>(denied) = true;
        return SQLITE_DENY;
    }
}

} // namespace

StatementCheck::~StatementCheck()
{
    close();
}

void StatementCheck::open(const QString &archivePath)
{
    close();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(archivePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqlError(QStringLiteral("Impossibile aprire l'archivio \"%1\" per controllare le istruzioni della stampa.\n%2")
                           .arg(archivePath, reason));
    }
    sqlite3_busy_timeout(db, busyTimeout);
    SqliteEngine::registerFunctions(db);
    m_db = db;
}

void StatementCheck::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

StatementCheck::Verdict StatementCheck::verdict(const QString &sql, QString *engineMessage) const
{
    if (!m_db)
        throw SqlError(QStringLiteral("La connessione all'archivio non è aperta."));
    const QByteArray text = JetDialect::toSqlite(sql).toUtf8();
    bool denied = false;
    sqlite3_set_authorizer(m_db, onlyReading, &denied);
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, &tail);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (engineMessage)
            *engineMessage = QString::fromUtf8(sqlite3_errmsg(m_db));
        return denied ? Verdict::Refused : Verdict::Unreadable;
    }
    const bool reads = stmt && sqlite3_stmt_readonly(stmt) && sqlite3_column_count(stmt) > 0
        && QByteArray(tail).trimmed().isEmpty();
    sqlite3_finalize(stmt);
    return reads && !denied ? Verdict::Reads : Verdict::Refused;
}

void StatementCheck::requireReading(const QString &sql, const QString &reportName) const
{
    QString engineMessage;
    switch (verdict(sql, &engineMessage)) {
    case Verdict::Reads:
        return;
    case Verdict::Refused:
        throw ReportError(QStringLiteral("La stampa \"%1\" chiede di eseguire sull'archivio un'istruzione che non si "
                                         "limita a leggere i dati, e Stampa non la esegue: %2\n"
                                         "Stampa legge soltanto, con una sola istruzione SELECT per volta: far "
                                         "controllare il testo SQL della stampa al tecnico della parrocchia.")
                              .arg(reportName, sql.trimmed()));
    case Verdict::Unreadable:
        throw SqlError(QStringLiteral("Il testo SQL della stampa \"%1\" non si può eseguire: %2\n%3")
                           .arg(reportName, sql.trimmed(), engineMessage));
    }
}
