#include "CopiaFile.h"

#include "EngineErrorText.h"
#include "SqlError.h"
#include "SqliteEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sqlite3.h>

namespace {

// Pages copied per step (a megabyte of the usual 4 KiB pages): between two
// steps the archive is free for the other computers.
constexpr int pagesPerStep = 256;
// A write of another computer between two steps starts the copy again; after
// this many new starts the rest is copied inside one read, which the writers
// wait for as they wait for any reader.
constexpr int maxRestarts = 3;
// A step refused because the archive is held, after the busy handler's own
// wait: tried again this many times, a short sleep apart.
constexpr int busyRetries = 200;
constexpr int busyRetrySleepMs = 25;
// How many engine instructions run between two calls of the activity callback.
constexpr int instructionsPerActivity = 1000000;

// Tables every archive of this program has had since its first version: a file
// without them is no archive of ours.
const char *const expectedTables[] = {"Fedeli", "FedeliMatrimoni", "Clero", "Calendario", "Comuni", "Parrocchia", "opzioni"};

bool isBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString quotedName(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One sqlite3_backup from one file to another, finished on every way out.
class Backup
{
public:
    Backup(CopiaFile &to, CopiaFile &from) : m_to(to), m_from(from) { init(); }
    ~Backup()
    {
        if (m_backup)
            sqlite3_backup_finish(m_backup);
    }
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;

    // SQLITE_OK while pages remain, SQLITE_DONE at the end; raises SqlError otherwise.
    int step(int pages)
    {
        int rc = sqlite3_backup_step(m_backup, pages);
        for (int attempt = 0; isBusy(rc) && attempt < busyRetries; ++attempt) {
            sqlite3_sleep(busyRetrySleepMs);
            rc = sqlite3_backup_step(m_backup, pages);
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            fail(rc);
        return rc;
    }
    int remaining() const { return sqlite3_backup_remaining(m_backup); }
    int pageCount() const { return sqlite3_backup_pagecount(m_backup); }

    // The copy begun anew (after it had ended too early).
    void restart()
    {
        finish();
        init();
    }
    void finish()
    {
        const int rc = sqlite3_backup_finish(m_backup);
        m_backup = nullptr;
        if (rc != SQLITE_OK)
            fail(rc);
    }

private:
    void init()
    {
        m_backup = sqlite3_backup_init(m_to.db(), "main", m_from.db(), "main");
        if (!m_backup)
            m_to.fallisci();
    }
    [[noreturn]] void fail(int rc)
    {
        const QString text = QString::fromUtf8(sqlite3_errstr(rc));
        throw EngineErrorText::error(rc, text, isBusy(rc) ? m_from.path() : m_to.path());
    }

    CopiaFile &m_to;
    CopiaFile &m_from;
    sqlite3_backup *m_backup = nullptr;
};

// A read of the whole file held for a scope: what is read inside is one moment of it.
class OneRead
{
public:
    // Inside a transaction the file's connection already holds, that one is the read.
    explicit OneRead(CopiaFile &file) : m_file(file), m_owns(sqlite3_get_autocommit(file.db()) != 0)
    {
        if (!m_owns)
            return;
        m_file.esegui("BEGIN");
        m_file.numero(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    ~OneRead()
    {
        if (m_owns)
            sqlite3_exec(m_file.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    OneRead(const OneRead &) = delete;
    OneRead &operator=(const OneRead &) = delete;

private:
    CopiaFile &m_file;
    bool m_owns;
};

} // namespace

CopiaFile::CopiaFile(const QString &path, Modo modo, int attesaMassima) : m_path(path)
{
    if (attesaMassima > 0)
        m_busy.setTimeout(attesaMassima);
    if (modo == Modo::Nuovo && QFileInfo::exists(path))
        throw SqlError(QStringLiteral("Il file %1 esiste già: non viene sovrascritto.").arg(path), SqlError::Kind::Other);
    if (modo != Modo::Nuovo && !QFileInfo(path).isFile())
        throw EngineErrorText::missingArchive(path);
    const int flags = modo == Modo::Lettura ? SQLITE_OPEN_READONLY
                    : modo == Modo::Scrittura ? SQLITE_OPEN_READWRITE
                                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    try {
        apri(flags);
    } catch (const SqlError &e) {
        // A write interrupted on another computer left its journal: rolled
        // back first, where this user may write, then the file is read.
        if (e.code() != SQLITE_READONLY_ROLLBACK)
            throw;
        SqliteEngine::rollBackInterruptedWrite(path);
        apri(flags);
    }
}

void CopiaFile::apri(int flags)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const SqlError error =
            EngineErrorText::error(rc, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)), m_path);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(m_db, 1);
    m_busy.setArchive(m_path);
    m_busy.install(m_db);
    SqliteEngine::registerFunctions(m_db);
    if (flags & SQLITE_OPEN_CREATE)
        return;
    try {
        // Opening is lazy: a file that is no archive is told now.
        numero(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

CopiaFile::~CopiaFile()
{
    sqlite3_close_v2(m_db);
}

void CopiaFile::setAttivita(std::function<void()> attivita)
{
    m_attivita = std::move(attivita);
    if (!m_attivita) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_db, instructionsPerActivity,
        [](void *self) {
            try {
                static_cast<CopiaFile *>(self)->m_attivita();
            } catch (...) {
                // nothing may cross the engine's callback
            }
            return 0;
        },
        this);
}

void CopiaFile::fallisci()
{
    throw EngineErrorText::error(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)), m_path);
}

void CopiaFile::esegui(const char *sql)
{
    BusyWait::Scope scope(m_busy);
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fallisci();
}

qint64 CopiaFile::numero(const QString &sql)
{
    BusyWait::Scope scope(m_busy);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        fallisci();
    const int rc = sqlite3_step(stmt);
    const qint64 value = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fallisci();
    return value;
}

namespace {

// The text column of every row of a statement of SQLite's own.
QStringList texts(CopiaFile &file, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(file.db(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        file.fallisci();
    QStringList rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        file.fallisci();
    return rows;
}

} // namespace

Conteggi CopiaFile::conteggi()
{
    Conteggi counts;
    for (const QString &table : texts(*this, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"))
        counts.insert(table, numero(QStringLiteral("SELECT count(*) FROM ") + quotedName(table)));
    return counts;
}

QStringList CopiaFile::problemiIntegrita(int massimo)
{
    BusyWait::Scope scope(m_busy);
    const QStringList found = texts(*this, QStringLiteral("PRAGMA integrity_check(%1)").arg(massimo).toUtf8().constData());
    return found == QStringList{QStringLiteral("ok")} ? QStringList() : found;
}

QStringList CopiaFile::tabelleMancanti()
{
    const QStringList present = texts(*this, "SELECT lower(name) FROM sqlite_master WHERE type = 'table'");
    QStringList missing;
    for (const char *table : expectedTables)
        if (!present.contains(QString::fromLatin1(table).toLower()))
            missing.append(QString::fromLatin1(table));
    return missing;
}

Conteggi CopiaFile::copiaDa(CopiaFile &da, const Avanzamento &avanzamento)
{
    Backup backup(*this, da);
    int remaining = int(da.numero(QStringLiteral("PRAGMA page_count")));
    int restarts = 0;
    while (remaining > pagesPerStep && restarts < maxRestarts) {
        if (backup.step(pagesPerStep) == SQLITE_DONE) {
            // The archive shrank meanwhile: the copy is made again inside one read.
            backup.restart();
            break;
        }
        const int now = backup.remaining();
        if (now >= remaining)
            ++restarts; // another computer wrote: the copy started again
        remaining = now;
        if (avanzamento && !avanzamento(backup.pageCount() - now, backup.pageCount()))
            throw CopiaAnnullata();
    }
    OneRead read(da);
    if (backup.step(-1) != SQLITE_DONE)
        fallisci();
    const Conteggi counts = da.conteggi();
    backup.finish();
    if (avanzamento)
        avanzamento(1, 1);
    return counts;
}

void CopiaFile::sostituisciCon(CopiaFile &da)
{
    Backup backup(*this, da);
    backup.step(-1);
    backup.finish();
}

QString CopiaFile::identita()
{
    if (numero(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'IdentitaArchivio'")) == 0)
        return QString();
    const QStringList found =
        texts(*this, "SELECT Identita FROM IdentitaArchivio WHERE Identita IS NOT NULL ORDER BY Id LIMIT 1");
    return found.isEmpty() ? QString() : found.first();
}

QString CopiaFile::assicuraIdentita()
{
    if (numero(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'IdentitaArchivio'")) == 0)
        return QString();
    // Two computers giving it one at once: the second finds the first's.
    const QByteArray insert = QStringLiteral("INSERT INTO IdentitaArchivio (Identita) SELECT '%1' WHERE NOT EXISTS "
                                             "(SELECT 1 FROM IdentitaArchivio WHERE Identita IS NOT NULL)")
                                  .arg(nuovaIdentita())
                                  .toUtf8();
    esegui(insert.constData());
    return identita();
}

QString CopiaFile::nuovaIdentita()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

CopiaAnnullata::CopiaAnnullata()
    : SqlError(QStringLiteral("La copia di sicurezza è stata annullata: nessuna copia è stata fatta."), SqlError::Kind::Other)
{
}
