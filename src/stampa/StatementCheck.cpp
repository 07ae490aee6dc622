#include "StatementCheck.h"

#include "JetDialect.h"
#include "ReportError.h"
#include "SqlError.h"
#include "SqlTokenizer.h"
#include "SqliteEngine.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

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

// The server's functions a report has no business calling; the first one the
// text names, in a literal too (query_to_xml runs the SQL of a text).
QString serverFunctionNamed(const QString &sql)
{
    static const QRegularExpression forbidden(
        QStringLiteral("\\b(pg_sleep(?:_for|_until)?|pg_terminate_backend|pg_cancel_backend|pg_signal_backend|"
                       "pg_reload_conf|pg_rotate_logfile|pg_promote|pg_notify|pg_(?:try_)?advisory\\w*|"
                       "pg_log_backend_memory_contexts|pg_stat_reset\\w*|pg_switch_wal|pg_create_restore_point|"
                       "pg_backup_\\w+|lo_export|lo_import|lo_from_bytea|pg_read_(?:binary_)?file|pg_ls_\\w+|pg_stat_file|"
                       "pg_file_\\w+|dblink\\w*|query_to_xml\\w*|cursor_to_xml\\w*|set_config)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = forbidden.match(sql);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

} // namespace

StatementCheck::~StatementCheck()
{
    close();
}

void StatementCheck::openServer()
{
    close();
    m_server = true;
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
    m_server = false;
}

// One SELECT (or WITH … SELECT), with no second statement after a ';', and no
// function of the server's that reaches beyond reading.
StatementCheck::Verdict StatementCheck::serverVerdict(const QString &sql, QString *function) const
{
    *function = serverFunctionNamed(sql);
    if (!function->isEmpty())
        return Verdict::ServerFunction;
    QVector<SqlToken> words;
    try {
        for (const SqlToken &t : tokenizeSql(sql))
            if (t.kind != SqlToken::Space)
                words.append(t);
    } catch (const SqlError &) {
        return Verdict::Unreadable;
    }
    while (!words.isEmpty() && words.last().isSymbol(";"))
        words.removeLast();
    if (words.isEmpty() || !(words.first().isWord("SELECT") || words.first().isWord("WITH") || words.first().isSymbol("(")))
        return Verdict::Refused;
    const bool second = std::any_of(words.cbegin(), words.cend(), [](const SqlToken &t) { return t.isSymbol(";"); });
    return second ? Verdict::Refused : Verdict::Reads;
}

StatementCheck::Verdict StatementCheck::verdict(const QString &sql, QString *engineMessage) const
{
    if (m_server) {
        QString function;
        const Verdict verdict = serverVerdict(sql, &function);
        if (engineMessage)
            *engineMessage = function;
        return verdict;
    }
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
    case Verdict::ServerFunction:
        throw ReportError(QStringLiteral("La stampa \"%1\" chiede al server dell'archivio la funzione %2, che non si limita "
                                         "a leggere i dati (ferma o interrompe le sessioni degli altri computer, attende, "
                                         "o esegue altre istruzioni), e Stampa non la esegue: %3\n"
                                         "Far controllare il testo SQL della stampa al tecnico della parrocchia.")
                              .arg(reportName, engineMessage, sql.trimmed()));
    case Verdict::Unreadable:
        throw SqlError(QStringLiteral("Il testo SQL della stampa \"%1\" non si può eseguire: %2\n%3")
                           .arg(reportName, sql.trimmed(), engineMessage));
    }
}
