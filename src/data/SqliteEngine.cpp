/*
 * Runs SQL on one SQLite connection, after JetDialect has translated it. open() makes the
 * connection and proves it readable; query() and execute() both go through prepare(), which yields
 * a cursor that steps the statement. Calls that reach the archive hold a BusyWait scope, and while
 * that wait or the statement watch is asking its question, further operations are refused through
 * busyInside(). A statement that writes outside a transaction gets its own from execute().
 * Failures are raised as SqlError built from the connection's last error.
 */
#include "SqliteEngine.h"

#include "LocalFileSystem.h"

#include "EmptyCursor.h"
#include "EngineErrorText.h"
#include "ItalianText.h"
#include "JetDialect.h"
#include "SqlError.h"
#include "StatementWatch.h"
#include "Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sqlite3.h>

namespace {

int collateItaliano(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return ItalianText::compareUtf8(static_cast<const char *>(a), lengthA, static_cast<const char *>(b), lengthB);
}

QString argumentText(sqlite3_value *value)
{
    // The text is asked for before its length: the request may convert the value, and the length
    // must be that of the UTF-8 form.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

// like(pattern, text [, escape]): the function behind "text LIKE pattern".
void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // A null pattern, text or escape gives null, as LIKE does in SQL, so a WHERE clause leaves the
    // row out.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString e = argumentText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // SQLite passes the pattern first and the text second; they are swapped here.
    const bool match = ItalianText::like(argumentText(argv[1]), argumentText(argv[0]), u'%', u'_', escape);
    sqlite3_result_int(context, match ? 1 : 0);
}

// The connection's last failure as the user reads it.
[[noreturn]] void fail(sqlite3 *db, const QString &archive)
{
    // Code, extended code and message are those of the connection's latest call, so this must run
    // before another call on it replaces them.
    throw EngineErrorText::error(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), archive);
}

// Another operation asked for while one waits for the archive: refused, since
// the connection is in the middle of that one.
SqlError busyInside()
{
    return SqlError(QStringLiteral("Un'altra operazione sull'archivio è in attesa che un altro computer lo liberi: "
                                   "attendere che finisca, o annullarla, e riprovare."),
                    SqlError::Kind::Busy);
}

// Parameters count from 1 in SQLite and from 0 in the list. Types without a case of their own are
// bound as their text.
void bind(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &params, const QString &archive)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, n);
        } else {
            switch (v.typeId()) {
            // True is written as -1, the value Jet gives it, and not as 1.
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt, n, v.toBool() ? -1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Short:
            case QMetaType::UShort: rc = sqlite3_bind_int64(stmt, n, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(stmt, n, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite take its own copy: the bytes here are gone before
                // the statement is stepped.
                rc = sqlite3_bind_blob64(stmt, n, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate:
                // A date gets a midnight time, 2024-05-01 becoming '2024-05-01 00:00:00', so that
                // dates and times share one form whose order as text is their order in time.
                rc = sqlite3_bind_text(stmt, n, v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            case QMetaType::QDateTime:
                rc = sqlite3_bind_text(stmt, n, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt, n, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(db, archive);
    }
}

// Walks the rows of one prepared statement, which it owns and finalizes. It keeps a reference to
// the engine's BusyWait, so it must not be stepped after the engine is gone. The value readers
// apply to the row that the last next() reached.
class SqliteCursor : public Cursor
{
public:
    SqliteCursor(sqlite3 *db, sqlite3_stmt *stmt, const QString &archive, BusyWait &busy)
        : m_db(db), m_stmt(stmt), m_archive(archive), m_busy(busy)
    {
        // For a column that is an expression SQLite gives no declared type, table or origin name;
        // utf8() turns those null pointers into null strings.
        const int count = sqlite3_column_count(stmt);
        m_columns.reserve(count);
        for (int i = 0; i < count; ++i)
            m_columns.append({utf8(sqlite3_column_name(stmt, i)), utf8(sqlite3_column_decltype(stmt, i)),
                              utf8(sqlite3_column_table_name(stmt, i)), utf8(sqlite3_column_origin_name(stmt, i))});
    }
    ~SqliteCursor() override { sqlite3_finalize(m_stmt); }

    int columnCount() const override { return m_columns.size(); }
    const ColumnInfo &column(int index) const override { return m_columns.at(index); }

    bool next() override
    {
        // SQLite would start a finished statement again from its first row if it were stepped once
        // more.
        if (m_done)
            return false;
        if (m_busy.asking())
            throw busyInside();
        BusyWait::Scope scope(m_busy);
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        // Set before the failure is raised too, so a cursor that failed answers false from then
        // on.
        m_done = true;
        if (rc != SQLITE_DONE)
            fail(m_db, m_archive);
        return false;
    }

    ValueKind kind(int index) const override
    {
        switch (sqlite3_column_type(m_stmt, index)) {
        case SQLITE_INTEGER: return ValueKind::Integer;
        case SQLITE_FLOAT: return ValueKind::Real;
        case SQLITE_TEXT: return ValueKind::Text;
        case SQLITE_BLOB: return ValueKind::Blob;
        default: return ValueKind::Null;
        }
    }
    qint64 integer(int index) const override { return sqlite3_column_int64(m_stmt, index); }
    double real(int index) const override { return sqlite3_column_double(m_stmt, index); }
    QString text(int index) const override
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, index));
    }
    QByteArrayView utf8(int index) const override
    {
        // The view points into SQLite's own memory: it holds only until the next step, or until
        // the cursor is destroyed.
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        return QByteArrayView(data, sqlite3_column_bytes(m_stmt, index));
    }
    QByteArray blob(int index) const override
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, index));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, index));
    }

    // A statement that writes takes the write lock before it runs, except those
    // that control transactions themselves or cannot run inside one.
    bool takesWriteLock() const
    {
        if (sqlite3_stmt_readonly(m_stmt))
            return false;
        // The test is on how the text begins: "INSERT ..." takes the lock, while VACUUM, which
        // SQLite refuses inside a transaction, does not.
        const QByteArray text = QByteArray(sqlite3_sql(m_stmt)).trimmed().toUpper();
        for (const char *outside : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "PRAGMA", "VACUUM", "ATTACH", "DETACH"})
            if (text.startsWith(outside))
                return false;
        return true;
    }

private:
    static QString utf8(const char *s) { return s ? QString::fromUtf8(s) : QString(); }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    QString m_archive;
    BusyWait &m_busy;
    QVector<ColumnInfo> m_columns;
    bool m_done = false;
};


} // namespace

SqliteEngine::SqliteEngine() = default;

SqliteEngine::~SqliteEngine()
{
    // Not close(), which may raise: an exception leaving a destructor would end the program.
    closeConnection();
}

void SqliteEngine::registerFunctions(sqlite3 *db)
{
    // Collations and functions belong to a connection and not to the file, so each new connection
    // needs them before it runs a statement that uses them.
    sqlite3_create_collation(db, "ITALIANO", SQLITE_UTF8, nullptr, collateItaliano);
    for (int args : {2, 3})
        sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr, nullptr);
}

void SqliteEngine::open(const QString &path, Mode mode)
{
    // The archive open before is given up first, and m_db is set only at the end: when opening
    // fails, no archive is open.
    close();
    // The engine reports a missing file only as "unable to open": say it plainly.
    if (!QFileInfo(path).isFile())
        throw EngineErrorText::missingArchive(path);

    // Without SQLITE_OPEN_CREATE a file that vanishes after the check above is reported, not
    // created empty.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    m_busy.setArchive(path);
    sqlite3 *db = nullptr;
    try {
        db = openConnection(path, flags, &m_busy);
    } catch (const SqlError &e) {
        // This code means that a write was cut short and its journal must be rolled back, which a
        // connection that cannot write is unable to do. A writing connection does it, then the
        // archive is opened again with the flags first asked for.
        if (e.code() != SQLITE_READONLY_ROLLBACK)
            throw;
        rollBackInterruptedWrite(path);
        db = openConnection(path, flags, &m_busy);
    }
    // A memory map spares copying each page read, but only on this computer's
    // own disks (LocalFileSystem.h); on a shared folder every page is read.
    if (onLocalFileSystem(path))
        sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    m_db = db;
    m_path = path;
    m_readOnly = mode == Mode::ReadOnly;
    // The progress handler belongs to the connection, so a watch set earlier must be installed
    // again on the new one.
    installWatch();
}

// Returns a connection the caller must close. On failure the error is built first and the
// connection closed after, since the message lives inside it.
sqlite3 *SqliteEngine::openConnection(const QString &path, int flags, BusyWait *busy)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a connection even when opening fails, and it must be closed; there
        // is none when memory ran out, and then the text comes from the code alone.
        const SqlError error = db ? EngineErrorText::error(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), path)
                                  : EngineErrorText::error(rc, QString::fromUtf8(sqlite3_errstr(rc)), path);
        sqlite3_close_v2(db);
        throw error;
    }
    sqlite3_extended_result_codes(db, 1);
    // The wait has to cover the probe below, the first real read, which may find the archive
    // locked. With no BusyWait given, the scope stays empty.
    std::optional<BusyWait::Scope> scope;
    if (busy) {
        busy->install(db);
        scope.emplace(*busy);
    }
    registerFunctions(db);

    // Opening is lazy: reading the catalogue tells a non-archive or a locked file now.
    sqlite3_stmt *probe = nullptr;
    // A count returns one row even from an empty catalogue, so any result other than SQLITE_ROW is
    // a failure.
    int probeRc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (probeRc == SQLITE_OK)
        probeRc = sqlite3_step(probe);
    // After a failed prepare the probe is null, which sqlite3_finalize() accepts.
    sqlite3_finalize(probe);
    if (probeRc != SQLITE_ROW) {
        const SqlError error = EngineErrorText::error(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), path);
        sqlite3_close_v2(db);
        throw error;
    }
    return db;
}

// Opening is enough: the probe in openConnection() reads the catalogue, and SQLite rolls the
// leftover journal back before that read. The connection is then closed at once.
void SqliteEngine::rollBackInterruptedWrite(const QString &path)
{
    try {
        BusyWait busy;
        busy.setArchive(path);
        sqlite3_close_v2(openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, &busy));
    } catch (const SqlError &e) {
        // A busy archive is only a matter of waiting, so that error goes on as it is; the others
        // are explained as an archive that cannot be written from here.
        if (e.kind() == SqlError::Kind::Busy)
            throw;
        throw SqlError(
            QStringLiteral("L'archivio %1 è rimasto a metà di un salvataggio interrotto (un computer si è spento "
                           "o un programma si è chiuso mentre salvava). Va prima riportato a com'era prima di quel "
                           "salvataggio, e questo si fa solo aprendolo in scrittura, che da questo computer non si "
                           "può.\nAvviare Pievario su un computer che può scrivere nella cartella dell'archivio: "
                           "all'apertura lo riporta a posto; poi riprovare.\n")
                    .arg(EngineErrorText::shortened(path))
                + EngineErrorText::detailLine(QString::fromUtf8(sqlite3_errstr(e.code() ? e.code() : SQLITE_READONLY))),
            SqlError::Kind::ReadOnly, e.code());
    }
}

void SqliteEngine::setStatementWatch(StatementWatch *watch)
{
    // Only the pointer is kept: the watch must stay alive until another, or null, is set in its
    // place. Null takes the handler away.
    m_watch = watch;
    installWatch();
}

// About a millisecond of the engine's work between two questions.
constexpr int stepsBetweenQuestions = 20000;

void SqliteEngine::installWatch()
{
    if (m_db)
        sqlite3_progress_handler(m_db, m_watch ? stepsBetweenQuestions : 0, m_watch ? progress : nullptr, this);
}

// Called by SQLite from inside a running statement. While keepGoing() runs, m_watchAsking makes
// requireOpen() refuse other operations, which would otherwise enter the connection in the middle
// of that statement.
int SqliteEngine::progress(void *self)
{
    auto *engine = static_cast<SqliteEngine *>(self);
    engine->m_watchAsking = true;
    const bool goOn = engine->m_watch->keepGoing();
    engine->m_watchAsking = false;
    // Non-zero interrupts the statement: its step fails with SQLITE_INTERRUPT.
    return goOn ? 0 : 1;
}

void SqliteEngine::close()
{
    if (m_busy.asking())
        throw busyInside();
    closeConnection();
}

void SqliteEngine::closeConnection()
{
    // sqlite3_close_v2() accepts cursors still open: the connection is freed when the last of
    // their statements is finalized.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    // The cached keys describe the tables of the archive just closed; the next one may have others
    // under the same names.
    m_counterKeys.clear();
}

void SqliteEngine::requireOpen() const
{
    // Asked before m_db is looked at, so an operation started during a wait hears of the wait.
    if (m_busy.asking() || m_watchAsking)
        throw busyInside();
    if (!m_db)
        throw EngineErrorText::noArchiveOpen();
}

std::unique_ptr<Cursor> SqliteEngine::query(const QString &sql, const QVariantList &params)
{
    return prepare(sql, params, nullptr);
}

// Translates, compiles and binds one statement without stepping it. 'takesWriteLock', when given,
// tells execute() whether to begin a transaction first.
std::unique_ptr<Cursor> SqliteEngine::prepare(const QString &sql, const QVariantList &params, bool *takesWriteLock)
{
    requireOpen();
    BusyWait::Scope scope(m_busy);
    if (m_watch)
        m_watch->starting();
    // Kept in a variable because 'tail' points into it and is read further down.
    const QByteArray text = JetDialect::toSqlite(sql).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &stmt, &tail) != SQLITE_OK)
        fail(m_db, m_path);
    // Set here for the return below, where there is no statement to ask.
    if (takesWriteLock)
        *takesWriteLock = false;
    // SQLite gives no statement for a text that is empty or only a comment; the caller gets a
    // cursor with no rows.
    if (!stmt)
        return std::make_unique<EmptyCursor>();
    // Made before the checks that may raise, so that the statement is finalized whichever way the
    // function is left.
    auto cursor = std::make_unique<SqliteCursor>(m_db, stmt, m_path, m_busy);
    // The tail starts after the first statement's semicolon; only blanks may follow it.
    if (QByteArray(tail).trimmed().size() > 0)
        throw SqlError(QStringLiteral("Il testo SQL contiene più di un'istruzione: se ne esegue una per volta."));
    bind(m_db, stmt, params, m_path);
    if (takesWriteLock)
        *takesWriteLock = cursor->takesWriteLock();
    return cursor;
}

// A statement that writes, outside a transaction, runs in one of its own begun
// with the write lock: waiting for the lock happens before anything is
// written, and never half-way, when readers would keep it from being taken.
int SqliteEngine::execute(const QString &sql, const QVariantList &params)
{
    requireOpen();
    BusyWait::Scope scope(m_busy);
    bool writes = false;
    auto cursor = prepare(sql, params, &writes);
    // Inside a transaction already open this stays empty, and the caller's commit or rollback
    // decides.
    std::optional<Transaction> transaction;
    if (writes && !inTransaction())
        transaction.emplace(*this);
    // The total tells whether this statement changed rows. After an UPDATE of 3 rows it goes from
    // 10 to 13 and 3 is returned; a SELECT after it leaves 13, and 0 is returned though
    // sqlite3_changes() still says 3.
    const qint64 before = sqlite3_total_changes64(m_db);
    while (cursor->next()) {
    }
    // A statement that changed nothing (a SELECT, a DDL) reports 0, not the
    // count left over from the statement before it.
    const int changed = sqlite3_total_changes64(m_db) == before ? 0 : sqlite3_changes(m_db);
    // The statement is finalized before COMMIT, so none of its own is still open when the
    // transaction ends.
    cursor.reset();
    if (transaction)
        transaction->commit();
    return changed;
}

QStringList SqliteEngine::triggersAndViews()
{
    QStringList found;
    auto objects = query(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                        "ORDER BY type, name"));
    while (objects->next()) {
        // In the catalogue a view's tbl_name is its own name, so the table is told only for
        // triggers.
        if (objects->text(0) == QLatin1String("trigger"))
            found.append(QStringLiteral("trigger «%1» sulla tabella %2").arg(objects->text(1), objects->text(2)));
        else
            found.append(QStringLiteral("vista «%1»").arg(objects->text(1)));
    }
    return found;
}

QString SqliteEngine::counterKey(const QString &table)
{
    // Table names ignore case in SQLite, so "Persone" and "PERSONE" share one entry. An empty
    // answer is cached as well.
    const QString lookup = table.toLower();
    const auto cached = m_counterKeys.constFind(lookup);
    if (cached != m_counterKeys.constEnd())
        return *cached;
    // The rowid alias: the one INTEGER column that is the whole primary key.
    QString key;
    int keyColumns = 0;
    auto columns = query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    while (columns->next()) {
        // The pk column is 0 outside the key and otherwise the place in it, from 1. A key of two
        // INTEGER columns counts 2, and the name found is cleared below.
        if (columns->integer(2) > 0) {
            ++keyColumns;
            if (columns->text(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                key = columns->text(0);
        }
    }
    if (keyColumns != 1)
        key.clear();
    m_counterKeys.insert(lookup, key);
    return key;
}

// For the engine's own fixed commands: the text goes to SQLite without the dialect translation and
// without telling the watch.
void SqliteEngine::run(const char *sql)
{
    requireOpen();
    BusyWait::Scope scope(m_busy);
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, m_path);
}

// IMMEDIATE takes the write lock at once, so the wait for another computer falls here and not at
// the first change.
void SqliteEngine::beginWrite()
{
    // Read-only, nothing is written: a plain transaction reads one state of the archive.
    run(m_readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
}

void SqliteEngine::commit()
{
    run("COMMIT");
}

void SqliteEngine::rollback()
{
    // After some failures, a full disk among them, SQLite may have rolled back by itself, and a
    // second ROLLBACK would be an error.
    if (inTransaction())
        run("ROLLBACK");
}

bool SqliteEngine::inTransaction() const
{
    // SQLite turns autocommit off at BEGIN and on again when the transaction ends, by whichever
    // way.
    return m_db && !sqlite3_get_autocommit(m_db);
}

qint64 SqliteEngine::lastInsertId() const
{
    // The rowid of this connection's latest successful INSERT, whatever the table; 0 when there
    // was none. It should be read before another insert.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}
