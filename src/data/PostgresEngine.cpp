#include "PostgresEngine.h"

#include "EmptyCursor.h"
#include "EngineErrorText.h"
#include "JetDialect.h"
#include "PostgresEngineErrors.h"
#include "SqlError.h"
#include "SqlTokenizer.h"
#include "StatementWatch.h"

#include <QDate>
#include <QDateTime>

#include <libpq-fe.h>
#include <poll.h>

#include <atomic>
#include <functional>
#include <vector>

struct PostgresEngine::Catalogue
{
    struct Column
    {
        QString name; // the file's spelling
        QString declared;
    };
    struct Table
    {
        QString name;
        QHash<int, Column> columns;
        QString counter;
    };
    QHash<Oid, Table> tables;
    QHash<QString, Oid> byName; // lower case
};

namespace {

// The server's types (pg_type.dat) a value's kind is told by.
enum : Oid {
    boolOid = 16,
    byteaOid = 17,
    int8Oid = 20,
    int2Oid = 21,
    int4Oid = 23,
    oidOid = 26,
    float4Oid = 700,
    float8Oid = 701,
    numericOid = 1700
};

// The declared type the file gives a column the server declares so.
QString fileType(const QString &serverType)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("text"), QStringLiteral("TEXT")},
        {QStringLiteral("bigint"), QStringLiteral("INTEGER")},
        {QStringLiteral("integer"), QStringLiteral("INTEGER")},
        {QStringLiteral("smallint"), QStringLiteral("BOOLEAN")},
        {QStringLiteral("bytea"), QStringLiteral("BLOB")},
        {QStringLiteral("double precision"), QStringLiteral("REAL")},
        {QStringLiteral("timestamp(0) without time zone"), QStringLiteral("DATETIME")},
        {QStringLiteral("timestamp without time zone"), QStringLiteral("DATETIME")},
    };
    if (serverType.startsWith(QLatin1String("character varying")))
        return QStringLiteral("VARCHAR") + serverType.mid(17);
    return types.value(serverType, serverType.toUpper());
}

QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

class PostgresCursor : public Cursor
{
public:
    PostgresCursor(pg_result *result, const PostgresEngine::Catalogue &catalogue, const QHash<QString, QString> &aliases)
        : m_result(result, PQclear), m_rows(PQntuples(result))
    {
        const int count = PQnfields(result);
        for (int i = 0; i < count; ++i) {
            const QString serverName = QString::fromUtf8(PQfname(result, i));
            ColumnInfo info{aliases.value(serverName, serverName), QString(), QString(), QString()};
            const bool written = aliases.contains(serverName);
            const auto table = catalogue.tables.constFind(PQftable(result, i));
            if (table != catalogue.tables.constEnd()) {
                const auto column = table->columns.constFind(PQftablecol(result, i));
                if (column != table->columns.constEnd()) {
                    info.table = table->name;
                    info.origin = column->name;
                    info.declaredType = column->declared;
                    if (!written && column->name.compare(serverName, Qt::CaseInsensitive) == 0)
                        info.name = column->name;
                }
            }
            m_columns.append(info);
            m_kinds.append(kindOfType(PQftype(result, i)));
            m_bools.append(PQftype(result, i) == boolOid);
        }
    }

    int columnCount() const override { return m_columns.size(); }
    const ColumnInfo &column(int index) const override { return m_columns.at(index); }
    bool next() override { return ++m_row < m_rows; }

    ValueKind kind(int index) const override
    {
        return PQgetisnull(m_result.get(), m_row, index) ? ValueKind::Null : m_kinds.at(index);
    }
    qint64 integer(int index) const override
    {
        const QByteArrayView v = utf8(index);
        if (m_bools.at(index))
            return v == "t" ? 1 : 0;
        return QByteArray(v.data(), v.size()).toLongLong();
    }
    double real(int index) const override
    {
        const QByteArrayView v = utf8(index);
        return QByteArray(v.data(), v.size()).toDouble();
    }
    QString text(int index) const override
    {
        const QByteArrayView v = utf8(index);
        return QString::fromUtf8(v.data(), v.size());
    }
    QByteArrayView utf8(int index) const override
    {
        return QByteArrayView(PQgetvalue(m_result.get(), m_row, index), PQgetlength(m_result.get(), m_row, index));
    }
    QByteArray blob(int index) const override
    {
        if (m_kinds.at(index) != ValueKind::Blob)
            return utf8(index).toByteArray();
        size_t length = 0;
        unsigned char *bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char *>(PQgetvalue(m_result.get(), m_row, index)), &length);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return out;
    }

private:
    static ValueKind kindOfType(Oid type)
    {
        switch (type) {
        case boolOid:
        case int2Oid:
        case int4Oid:
        case int8Oid:
        case oidOid: return ValueKind::Integer;
        case float4Oid:
        case float8Oid:
        case numericOid: return ValueKind::Real;
        case byteaOid: return ValueKind::Blob;
        default: return ValueKind::Text;
        }
    }

    std::unique_ptr<pg_result, void (*)(pg_result *)> m_result;
    int m_rows;
    int m_row = -1;
    QVector<ColumnInfo> m_columns;
    QVector<ValueKind> m_kinds;
    QVector<bool> m_bools;
};

// A statement that does more than read, asked for as a query (pievario-sql
// asks whether a statement gives rows before it runs it): its columns are told
// at once from the server's description, and it runs at the first next(), as
// on the file, where a statement runs when it is stepped, never twice.
class DeferredCursor : public Cursor
{
public:
    DeferredCursor(std::unique_ptr<Cursor> described, std::function<std::unique_ptr<Cursor>()> run)
        : m_described(std::move(described)), m_run(std::move(run))
    {
    }

    int columnCount() const override { return current().columnCount(); }
    const ColumnInfo &column(int index) const override { return current().column(index); }
    bool next() override
    {
        if (!m_rows)
            m_rows = m_run();
        return m_rows->next();
    }
    ValueKind kind(int index) const override { return current().kind(index); }
    qint64 integer(int index) const override { return current().integer(index); }
    double real(int index) const override { return current().real(index); }
    QString text(int index) const override { return current().text(index); }
    QByteArrayView utf8(int index) const override { return current().utf8(index); }
    QByteArray blob(int index) const override { return current().blob(index); }

private:
    const Cursor &current() const { return m_rows ? *m_rows : *m_described; }

    std::unique_ptr<Cursor> m_described;
    std::function<std::unique_ptr<Cursor>()> m_run;
    std::unique_ptr<Cursor> m_rows;
};

// The values bound to $1, $2 ...: texts the server reads by the type the
// statement gives them; pictures as bytes.
struct Parameters
{
    explicit Parameters(const QVariantList &params)
    {
        for (const QVariant &v : params) {
            Oid type = 0;
            int format = 0;
            QByteArray text;
            if (v.isNull()) {
                storage.append(QByteArray());
            } else {
                switch (v.typeId()) {
                case QMetaType::Bool: text = v.toBool() ? "-1" : "0"; break;
                case QMetaType::Double:
                case QMetaType::Float: text = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
                case QMetaType::QByteArray:
                    text = v.toByteArray();
                    type = byteaOid;
                    format = 1;
                    break;
                case QMetaType::QDate: text = v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8(); break;
                case QMetaType::QDateTime: text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(); break;
                default: text = v.toString().toUtf8(); break;
                }
                storage.append(text);
            }
            types.push_back(type);
            formats.push_back(format);
            lengths.push_back(int(storage.last().size()));
            nulls.push_back(v.isNull());
        }
        for (int i = 0; i < storage.size(); ++i)
            values.push_back(nulls[size_t(i)] ? nullptr : storage[i].constData());
    }

    QList<QByteArray> storage;
    std::vector<const char *> values;
    std::vector<Oid> types;
    std::vector<int> lengths, formats;
    std::vector<bool> nulls;
};

// The column the value of mark `mark` (from 0) is given for, as the dataset
// writes its statements: INSERT INTO t (a, b) VALUES (?, ?), and a comparison
// or an assignment "a = ?", "a IS ?". Empty when the text does not tell.
QString columnOfMark(const QString &sql, int mark)
{
    QVector<SqlToken> words;
    for (const SqlToken &t : tokenizeSql(sql))
        if (t.kind != SqlToken::Space)
            words.append(t);
    const auto isName = [](const SqlToken &t) {
        return t.kind == SqlToken::Word || t.kind == SqlToken::Bracketed || t.kind == SqlToken::Quoted;
    };
    QStringList inserted; // the column list of an INSERT
    if (words.size() > 3 && words[0].isWord("INSERT") && words[1].isWord("INTO") && words[3].isSymbol("(")) {
        for (int i = 4; i < words.size() && !words[i].isSymbol(")"); ++i)
            if (isName(words[i]))
                inserted.append(words[i].text);
    }
    int seen = -1;
    int inValues = 0;
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].isWord("VALUES"))
            inValues = 1;
        if (words[i].kind != SqlToken::Parameter)
            continue;
        ++seen;
        if (inValues && !inserted.isEmpty()) {
            // The marks of VALUES (...) follow the column list one by one.
            if (seen == mark)
                return inserted.value(inValues - 1);
            ++inValues;
            continue;
        }
        if (seen != mark)
            continue;
        if (i >= 2 && (words[i - 1].isSymbol("=") || words[i - 1].isWord("IS")) && isName(words[i - 2]))
            return words[i - 2].text;
        return QString();
    }
    return QString();
}

// A text holding the character 0 cannot reach the server whole: libpq hands
// texts over as C strings, and the server keeps no such character. It is
// refused, naming the field, rather than stored cut short.
void refuseNulCharacters(const QString &sql, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        if (v.isNull() || v.typeId() == QMetaType::QByteArray || !v.toString().contains(QChar(0)))
            continue;
        const QString column = columnOfMark(sql, i);
        const QString field =
            column.isEmpty() ? QStringLiteral("Un testo da salvare") : QStringLiteral("Il campo «%1»").arg(column);
        throw SqlError(field
                           + QStringLiteral(" contiene il carattere nullo (codice 0), che il server dell'archivio non "
                                            "può conservare: nulla è stato salvato. Togliere il carattere dal testo "
                                            "(arriva di solito incollando da un altro programma) e salvare di nuovo."),
                       SqlError::Kind::Refused);
    }
}

} // namespace

PostgresEngine::PostgresEngine() : m_catalogue(std::make_shared<Catalogue>()) {}

PostgresEngine::~PostgresEngine()
{
    close();
}

void PostgresEngine::setLockTimeout(int milliseconds)
{
    m_lockTimeout = milliseconds;
    if (m_conn)
        runNative("SET lock_timeout = " + QByteArray::number(m_lockTimeout));
}

void PostgresEngine::setStatementWatch(StatementWatch *watch)
{
    m_watch = watch;
    if (m_conn)
        configureSession();
}

namespace {

// The cancel request of the statement a watched connection is running.
std::atomic<PGcancel *> runningStatement{nullptr};

// Registers the running statement's cancel request for the time it runs.
class RunningStatement
{
public:
    explicit RunningStatement(PGconn *conn) : m_cancel(PQgetCancel(conn)) { runningStatement.store(m_cancel); }
    ~RunningStatement()
    {
        runningStatement.store(nullptr);
        PQfreeCancel(m_cancel);
    }
    RunningStatement(const RunningStatement &) = delete;
    RunningStatement &operator=(const RunningStatement &) = delete;

    void cancel()
    {
        char reason[256];
        if (m_cancel)
            PQcancel(m_cancel, reason, int(sizeof reason));
    }

private:
    PGcancel *m_cancel;
};

// How often the watch is asked while the server works.
constexpr int watchIntervalMs = 50;

} // namespace

void PostgresEngine::cancelRunningStatement()
{
    // PQcancel uses only a stack buffer and the socket calls a signal handler may make.
    char reason[256];
    if (PGcancel *cancel = runningStatement.load())
        PQcancel(cancel, reason, int(sizeof reason));
}

void PostgresEngine::open(const QString &uri, Mode mode)
{
    close();
    // The URI's own settings come after these and win over them. Keepalives:
    // a computer that vanishes (switched off, off the network) is noticed by
    // the server's side of the connection too, and its statement does not go on.
    const QByteArray name = uri.toUtf8();
    const char *keys[] = {"connect_timeout",     "client_encoding",  "application_name", "keepalives", "keepalives_idle",
                          "keepalives_interval", "keepalives_count", "dbname",           nullptr};
    const char *values[] = {"10", "UTF8", "Pievario", "1", "30", "10", "3", name.constData(), nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString text = QString::fromUtf8(PQerrorMessage(conn));
        const bool password = PQconnectionNeedsPassword(conn) || PQconnectionUsedPassword(conn)
                              || text.contains(QLatin1String("password authentication failed"));
        PQfinish(conn);
        throw PostgresEngineErrors::cannotConnect(text, password, uri);
    }
    m_conn = conn;
    m_uri = uri;
    m_readOnly = mode == Mode::ReadOnly;
    try {
        configureSession();
        loadCatalogue();
    } catch (...) {
        close();
        throw;
    }
}

void PostgresEngine::configureSession()
{
    // Dates read back in the file's text form; the text of the dialect's
    // literals is taken as written; a read-only connection refuses every write.
    runNative("SET DateStyle = 'ISO, YMD'; SET standard_conforming_strings = on; SET client_encoding = 'UTF8'; "
              "SET lock_timeout = "
              + QByteArray::number(m_lockTimeout) + "; SET default_transaction_read_only = " + (m_readOnly ? "on" : "off"));
    // A watched session's statements stop on the server at the watch's limit
    // even when this program can no longer cancel them (killed, frozen); and
    // the server looks now and then whether this side of the connection is
    // still there while one runs (a server before 14 cannot).
    const int limit = m_watch ? m_watch->limitMs() : 0;
    runNative("SET statement_timeout = " + QByteArray::number(limit));
    if (PQserverVersion(m_conn) >= 140000)
        runNative(m_watch ? "SET client_connection_check_interval = 5000" : "SET client_connection_check_interval = 0");
}

void PostgresEngine::loadCatalogue()
{
    auto catalogue = std::make_shared<Catalogue>();
    // The file's spellings, in an archive the copier made (an empty database has none).
    QHash<QString, QString> spelled;
    Result named = runNative("SELECT to_regclass('pievario_nomi') IS NOT NULL");
    if (qstrcmp(PQgetvalue(named.get(), 0, 0), "t") == 0) {
        Result spellings = runNative("SELECT tabella, colonna, nome FROM pievario_nomi");
        for (int r = 0; r < PQntuples(spellings.get()); ++r)
            spelled.insert(QString::fromUtf8(PQgetvalue(spellings.get(), r, 0)) + u'.'
                               + QString::fromUtf8(PQgetvalue(spellings.get(), r, 1)),
                           QString::fromUtf8(PQgetvalue(spellings.get(), r, 2)));
    }
    Result columns = runNative(
        "SELECT c.oid, c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attidentity <> '' "
        "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped");
    for (int r = 0; r < PQntuples(columns.get()); ++r) {
        const auto text = [&](int c) { return QString::fromUtf8(PQgetvalue(columns.get(), r, c)); };
        const Oid oid = Oid(QByteArray(PQgetvalue(columns.get(), r, 0)).toULong());
        Catalogue::Table &table = catalogue->tables[oid];
        const QString tableName = text(1);
        table.name = spelled.value(tableName + u'.', tableName);
        catalogue->byName.insert(tableName, oid);
        const QString column = spelled.value(tableName + u'.' + text(3), text(3));
        table.columns.insert(text(2).toInt(), {column, fileType(text(4))});
        if (text(5) == QLatin1String("t"))
            table.counter = column;
    }
    m_catalogue = catalogue;
}

void PostgresEngine::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_catalogue = std::make_shared<Catalogue>();
}

void PostgresEngine::requireOpen()
{
    if (!m_conn)
        throw EngineErrorText::noArchiveOpen();
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    // The connection broke before: the next operation makes it again.
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw PostgresEngineErrors::cannotConnect(QString::fromUtf8(PQerrorMessage(m_conn)), false, m_uri);
    configureSession();
}

void PostgresEngine::fail(pg_result *result)
{
    const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn));
    // The SQLSTATE lives in the result: read before the result is freed.
    const char *field = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString state = field ? QString::fromLatin1(field) : QString();
    PQclear(result);
    if (PQstatus(m_conn) != CONNECTION_OK || state.isEmpty())
        throw PostgresEngineErrors::connectionLost(text, m_uri);
    throw PostgresEngineErrors::refused(state, text, m_uri);
}

PostgresEngine::Result PostgresEngine::exec(const QByteArray &sql, const QVariantList &params)
{
    const Parameters p(params);
    pg_result *result = m_watch ? execWatched(sql, params)
                                : PQexecParams(m_conn, sql.constData(), int(params.size()), p.types.data(), p.values.data(),
                                               p.lengths.data(), p.formats.data(), 0);
    switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY: return Result(result, PQclear);
    default: fail(result);
    }
}

pg_result *PostgresEngine::execWatched(const QByteArray &sql, const QVariantList &params)
{
    const Parameters p(params);
    m_watch->starting();
    if (!PQsendQueryParams(m_conn, sql.constData(), int(params.size()), p.types.data(), p.values.data(), p.lengths.data(),
                           p.formats.data(), 0))
        return nullptr; // the connection's message tells why
    {
        RunningStatement running(m_conn);
        bool cancelled = false;
        while (PQconsumeInput(m_conn) && PQisBusy(m_conn)) {
            // A cancel that reaches the server before it has begun the
            // statement is lost: it is sent again until the statement ends.
            if (cancelled || !m_watch->keepGoing()) {
                running.cancel();
                cancelled = true;
            }
            pollfd socket{PQsocket(m_conn), POLLIN, 0};
            ::poll(&socket, 1, watchIntervalMs);
        }
    }
    // One statement gives one result; what follows it is read to the end, so
    // the connection is ready for the next statement.
    pg_result *result = PQgetResult(m_conn);
    while (pg_result *more = PQgetResult(m_conn))
        PQclear(more);
    return result;
}

PostgresEngine::Result PostgresEngine::runNative(const QByteArray &sql)
{
    pg_result *result = PQexec(m_conn, sql.constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result);
    return Result(result, PQclear);
}

PostgresEngine::Result PostgresEngine::run(const QString &sql, const QVariantList &params, QHash<QString, QString> *aliases,
                                           const QByteArray &suffix)
{
    requireOpen();
    refuseNulCharacters(sql, params);
    JetDialect::ServerText text = JetDialect::toPostgres(sql, m_lastInsertId);
    if (aliases)
        *aliases = std::move(text.aliases);
    const QByteArray statement = text.sql.toUtf8() + suffix;
    // Read-only, every statement is undone once read; inside a transaction a
    // refused statement is undone alone, outside one it is its own.
    const bool own = m_readOnly && !inTransaction();
    const bool inside = !own && inTransaction();
    if (own)
        runNative("BEGIN READ ONLY");
    else if (inside)
        runNative("SAVEPOINT pievario_istruzione");
    try {
        Result result = exec(statement, params);
        if (own)
            runNative("ROLLBACK");
        else if (inside)
            runNative("RELEASE SAVEPOINT pievario_istruzione");
        return result;
    } catch (const SqlError &) {
        if ((own || inside) && PQstatus(m_conn) == CONNECTION_OK)
            PQclear(PQexec(m_conn, own ? "ROLLBACK"
                                       : "ROLLBACK TO SAVEPOINT pievario_istruzione; RELEASE SAVEPOINT pievario_istruzione"));
        throw;
    }
}

// Whether a text is a SELECT, which runs at once: reading, it may.
static bool isSelect(const QString &sql)
{
    for (const SqlToken &t : tokenizeSql(sql))
        if (t.kind != SqlToken::Space)
            return t.isWord("SELECT");
    return true;
}

std::unique_ptr<Cursor> PostgresEngine::query(const QString &sql, const QVariantList &params)
{
    if (!isSelect(sql))
        return std::make_unique<DeferredCursor>(describe(sql, params), [this, sql, params] { return rows(sql, params); });
    return rows(sql, params);
}

std::unique_ptr<Cursor> PostgresEngine::describe(const QString &sql, const QVariantList &params)
{
    requireOpen();
    const JetDialect::ServerText text = JetDialect::toPostgres(sql, m_lastInsertId);
    const Parameters p(params);
    Result prepared(PQprepare(m_conn, "", text.sql.toUtf8().constData(), int(params.size()), p.types.data()), PQclear);
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        fail(prepared.release());
    pg_result *description = PQdescribePrepared(m_conn, "");
    if (PQresultStatus(description) != PGRES_COMMAND_OK)
        fail(description);
    return std::make_unique<PostgresCursor>(description, *m_catalogue, text.aliases);
}

std::unique_ptr<Cursor> PostgresEngine::rows(const QString &sql, const QVariantList &params)
{
    QHash<QString, QString> aliases;
    Result result = run(sql, params, &aliases);
    if (PQresultStatus(result.get()) == PGRES_EMPTY_QUERY)
        return std::make_unique<EmptyCursor>();
    if (PQnfields(result.get()) > 0 && PQftable(result.get(), 0) != InvalidOid
        && !m_catalogue->tables.contains(PQftable(result.get(), 0)))
        loadCatalogue(); // a table made since the connection opened
    return std::make_unique<PostgresCursor>(result.release(), *m_catalogue, aliases);
}

QString PostgresEngine::insertTable(const QString &sql, bool *setsKey)
{
    *setsKey = false;
    const QVector<SqlToken> tokens = tokenizeSql(sql);
    QVector<SqlToken> words;
    for (const SqlToken &t : tokens)
        if (t.kind != SqlToken::Space)
            words.append(t);
    if (words.size() < 3 || !words[0].isWord("INSERT") || !words[1].isWord("INTO"))
        return QString();
    const QString table = words[2].text;
    const QString key = counterKey(table);
    if (key.isEmpty() || words.size() < 4 || !words[3].isSymbol("("))
        return table;
    for (int i = 4; i < words.size() && !words[i].isSymbol(")"); ++i)
        if (words[i].text.compare(key, Qt::CaseInsensitive) == 0)
            *setsKey = true;
    return table;
}

// A row stored with its counter given: the next counter follows the highest,
// as on the file, where a counter never goes back.
void PostgresEngine::advanceCounter(const QString &table)
{
    const Catalogue::Table &t = m_catalogue->tables.value(m_catalogue->byName.value(table.toLower()));
    const QByteArray name = quotedName(table.toLower()).toUtf8();
    const QByteArray key = quotedName(t.counter.toLower()).toUtf8();
    const QByteArray sequence = "pg_get_serial_sequence('" + name + "', '" + t.counter.toLower().toUtf8() + "')";
    runNative("SELECT setval(" + sequence + ", m) FROM (SELECT max(" + key + ") AS m FROM " + name
              + ") x "
                "WHERE m > coalesce(pg_sequence_last_value("
              + sequence + "), 0)");
}

int PostgresEngine::execute(const QString &sql, const QVariantList &params)
{
    requireOpen();
    bool setsKey = false;
    const QString table = insertTable(sql, &setsKey);
    const QString key = table.isEmpty() ? QString() : counterKey(table);
    const QByteArray returning = key.isEmpty() ? QByteArray() : "\nRETURNING " + quotedName(key.toLower()).toUtf8();
    Result result = run(sql, params, nullptr, returning);
    if (!key.isEmpty() && PQntuples(result.get()) > 0)
        m_lastInsertId = QByteArray(PQgetvalue(result.get(), PQntuples(result.get()) - 1, 0)).toLongLong();
    if (setsKey)
        advanceCounter(table);
    rememberSpellings(sql);
    // A SELECT changed nothing, whatever number of rows it read.
    if (qstrncmp(PQcmdStatus(result.get()), "SELECT", 6) == 0)
        return 0;
    return QByteArray(PQcmdTuples(result.get())).toInt();
}

// A table or column an update script defines keeps the spelling it was given,
// as the copier's names do.
void PostgresEngine::rememberSpellings(const QString &sql)
{
    const QVector<JetDialect::DefinedName> names = JetDialect::namesDefined(sql);
    if (names.isEmpty())
        return;
    if (m_catalogue->byName.contains(QStringLiteral("pievario_nomi"))) {
        for (const JetDialect::DefinedName &n : names)
            exec("INSERT INTO pievario_nomi VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                 {n.table.toLower(), n.column.toLower(), n.column.isEmpty() ? n.table : n.column});
    }
    loadCatalogue();
}

int PostgresEngine::executeNative(const QString &sql, const QVariantList &params)
{
    requireOpen();
    refuseNulCharacters(sql, params);
    Result result = exec(sql.toUtf8(), params);
    if (sql.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
        loadCatalogue();
    return QByteArray(PQcmdTuples(result.get())).toInt();
}

QStringList PostgresEngine::triggersAndViews()
{
    requireOpen();
    Result objects = runNative(
        "SELECT 'trigger «' || t.tgname || '» sulla tabella ' || c.relname FROM pg_trigger t "
        "JOIN pg_class c ON c.oid = t.tgrelid WHERE NOT t.tgisinternal AND c.relnamespace = current_schema()::regnamespace "
        "UNION ALL SELECT 'regola «' || rulename || '» sulla tabella ' || tablename FROM pg_rules "
        "WHERE schemaname = current_schema() "
        "UNION ALL SELECT 'vista «' || relname || '»' FROM pg_class WHERE relkind IN ('v', 'm') "
        "AND relnamespace = current_schema()::regnamespace ORDER BY 1");
    QStringList found;
    for (int r = 0; r < PQntuples(objects.get()); ++r)
        found.append(QString::fromUtf8(PQgetvalue(objects.get(), r, 0)));
    return found;
}

QString PostgresEngine::counterKey(const QString &table)
{
    requireOpen();
    const QString lookup = table.toLower();
    if (!m_catalogue->byName.contains(lookup))
        loadCatalogue();
    return m_catalogue->tables.value(m_catalogue->byName.value(lookup)).counter;
}

void PostgresEngine::beginWrite()
{
    requireOpen();
    runNative(m_readOnly ? "BEGIN READ ONLY" : "BEGIN");
}

void PostgresEngine::commit()
{
    requireOpen();
    // A read-only transaction is undone: nothing it set may outlast it.
    Result result = runNative(m_readOnly ? "ROLLBACK" : "COMMIT");
    if (!m_readOnly && qstrcmp(PQcmdStatus(result.get()), "COMMIT") != 0)
        throw PostgresEngineErrors::refused(QStringLiteral("40000"), QStringLiteral("the transaction was rolled back"), m_uri);
}

void PostgresEngine::rollback()
{
    if (inTransaction())
        runNative("ROLLBACK");
}

bool PostgresEngine::inTransaction() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}
