#pragma once

#include "BusyWait.h"
#include "SqlError.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

// The rows of each table of an archive, by table name.
using Conteggi = QMap<QString, qint64>;

// Told after each few pages copied; false stops the copy (the user cancelled).
// (1, 1) tells that the copy is made; it may come again while the copy is checked.
using Avanzamento = std::function<bool(int copiate, int totali)>;

// A copy the user stopped; nothing of it is left.
class CopiaAnnullata : public SqlError
{
public:
    CopiaAnnullata();
};

// One archive file seen page by page, for copying it whole and checking a copy:
// a connection of SQLite's own (no dialect), with the archive's collation, so
// that the check of the indexes on text columns can compare as the archive does.
class CopiaFile
{
public:
    enum class Modo {
        Lettura,   // an existing file, only read
        Scrittura, // an existing file, read and written
        Nuovo,     // a file this program creates now
    };

    // 'attesaMassima': how long an operation waits, at most, while another
    // computer holds the file (opening it too); 0 waits as the archive's engine does.
    CopiaFile(const QString &path, Modo modo, int attesaMassima = 0);
    ~CopiaFile();
    CopiaFile(const CopiaFile &) = delete;
    CopiaFile &operator=(const CopiaFile &) = delete;

    QString path() const { return m_path; }
    // Called every little while during a long statement (the check of the
    // whole file), so that a window showing the work stays painted.
    void setAttivita(std::function<void()> attivita);
    sqlite3 *db() const { return m_db; }

    // A statement of SQLite's own with no rows; raises SqlError naming the file.
    void esegui(const char *sql);
    // The first column of the first row of a statement.
    qint64 numero(const QString &sql);

    // The tables of the file, with their rows.
    Conteggi conteggi();
    // What SQLite's check of the whole file finds wrong; empty for a sound file.
    QStringList problemiIntegrita(int massimo = 10);
    // The tables an archive of this program has that this file lacks.
    QStringList tabelleMancanti();

    // The identity the archive stores of itself (IdentitaArchivio); empty for
    // an archive that has none yet.
    QString identita();
    // Gives the archive, opened for writing, an identity when it has none
    // (the delivered archive, copied to each parish, has none); returns it.
    QString assicuraIdentita();
    // A new identity, unique to the archive it is given to.
    static QString nuovaIdentita();

    // Raises SqlError for the engine's last failure on this file.
    [[noreturn]] void fallisci();

    // Copies 'da' over this file a few pages at a time, so that other
    // computers keep working on 'da' meanwhile, and ends inside one read of
    // 'da': the copy is one moment of it. Returns the rows of that moment.
    Conteggi copiaDa(CopiaFile &da, const Avanzamento &avanzamento = {});
    // Copies 'da' over this file in one write of this file, so that whoever
    // reads it sees it all before or all after.
    void sostituisciCon(CopiaFile &da);

private:
    void apri(int flags);

    sqlite3 *m_db = nullptr;
    QString m_path;
    BusyWait m_busy;
    std::function<void()> m_attivita;
};
