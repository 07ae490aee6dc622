/*
 * Replaces the archive in use with a backup copy, after keeping the present archive beside it
 * under a new name. The caller can first ask avvertenza for a question to put to the user;
 * ripristina does not call it. ripristina checks the copy, takes the presence lock, tests that the
 * database is free, keeps the old archive and only then replaces the content. Failures leave as
 * SqlError, with busy ones reworded to say who must close what.
 */
#include "Ripristino.h"

#include "CopiaFile.h"
#include "CopiaSicurezza.h"
#include "CopieCartella.h"
#include "EngineErrorText.h"
#include "PresenzaArchivio.h"
#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <optional>

#include <sqlite3.h>

namespace Ripristino {

namespace {

// How long the restore waits for another computer to finish what it is doing
// in the archive before it says that the archive is in use.
constexpr int inUseWaitMs = 3000;

SqlError inUse(const QString &archive)
{
    return SqlError(QStringLiteral("L'archivio %1 è in uso da un altro computer: il ripristino non è stato fatto e nulla è "
                                   "cambiato.\nChiudere Pievario sugli altri computer e riprovare.")
                        .arg(QDir::toNativeSeparators(archive)),
                    SqlError::Kind::Busy);
}

// Another program has the archive open, even without working in it now.
SqlError openElsewhere(const QString &archive)
{
    return SqlError(QStringLiteral("L'archivio %1 è aperto in Pievario o in una stampa su un altro computer: il ripristino "
                                   "non è stato fatto e nulla è cambiato.\nChiudere Pievario e le stampe sugli altri "
                                   "computer e riprovare.")
                        .arg(QDir::toNativeSeparators(archive)),
                    SqlError::Kind::Busy);
}

// SQLite puts the basic code in the low byte of an extended one: SQLITE_BUSY_SNAPSHOT, 517, masked
// with 0xff gives 5, SQLITE_BUSY.
bool isBusy(const SqlError &e)
{
    return e.kind() == SqlError::Kind::Busy || (e.code() & 0xff) == SQLITE_BUSY || (e.code() & 0xff) == SQLITE_LOCKED;
}

// No other computer is inside the archive: it can be held alone for a moment.
void requireAlone(CopiaFile &archive)
{
    // The transaction only tests for other users: it fails while another connection holds a lock,
    // and the rollback gives the lock up at once. It does not protect the steps that follow.
    archive.esegui("BEGIN EXCLUSIVE");
    archive.esegui("ROLLBACK");
}

// The archive as it is, copied beside it (as one moment of it, see CopiaFile::copiaDa).
void keep(CopiaFile &archive, const QString &kept)
{
    // The copy grows under a provisional name, so a file with the final name is one that was
    // completed and checked.
    const QString partial = kept + QStringLiteral(".incompleta");
    try {
        {
            // The inner block closes the copy before it is checked and renamed.
            CopiaFile copy(partial, CopiaFile::Modo::Nuovo);
            copy.copiaDa(archive);
        }
        CopiaSicurezza::verificaArchivio(partial);
        // QFile::rename does not overwrite: a file already there makes it return false, and the
        // restore stops.
        if (!QFile::rename(partial, kept))
            throw SqlError(QStringLiteral("L'archivio in uso non si può conservare come %1: il ripristino non è stato fatto.")
                               .arg(QDir::toNativeSeparators(kept)),
                           SqlError::Kind::ReadOnly);
    } catch (...) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        throw;
    }
}

// A file whose persons cannot be counted, for example without the Fedeli table, counts as 0, so
// the question can still be asked.
qint64 persons(CopiaFile &file)
{
    try {
        return file.numero(QStringLiteral("SELECT count(*) FROM Fedeli"));
    } catch (const SqlError &) {
        return 0;
    }
}

QString personsText(qint64 count)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(count)
           + (count == 1 ? QStringLiteral(" persona") : QStringLiteral(" persone"));
}

// The presence file held alone for the whole restore.
void requireNoOtherProgram(const PresenzaArchivio::Esclusiva &alone, const QString &archive)
{
    if (alone.esito() == PresenzaArchivio::Esclusiva::Esito::AltriPresenti)
        throw openElsewhere(archive);
    if (alone.esito() == PresenzaArchivio::Esclusiva::Esito::Impossibile)
        throw SqlError(
            QStringLiteral("Il file %1, che dice quali programmi hanno aperto l'archivio, non si può bloccare: il "
                           "ripristino non è stato fatto e nulla è cambiato.\nDare a chi usa l'archivio il permesso "
                           "di scriverlo, oppure, con Pievario chiuso su tutti i computer, eliminarlo: viene rifatto.\n")
                    .arg(QDir::toNativeSeparators(PresenzaArchivio::file(archive)))
                + EngineErrorText::detailLine(alone.motivo()),
            SqlError::Kind::ReadOnly);
}

} // namespace

// completeBaseName drops only the last suffix: "a.b.mdb" gives a name starting with "a.b". The
// time goes down to the second, so two restores within one second get the same name, which
// ripristina refuses.
QString nomeConservato(const QString &archivio, const QDateTime &momento)
{
    return QFileInfo(archivio).completeBaseName() + QStringLiteral("-prima-del-ripristino-")
           + momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".mdb");
}

QString avvertenza(const QString &archivio, const QString &copia)
{
    const CopieCartella::Registro record = CopieCartella::leggi(copia);
    qint64 inArchive = 0;
    CopieCartella::Origine archive{archivio, QString()};
    {
        CopiaFile file(archivio, CopiaFile::Modo::Lettura);
        archive.identita = file.identita();
        inArchive = persons(file);
    }
    const QString shown = QDir::toNativeSeparators(copia);
    QString what;
    // The first reason found is the one told: no verification, then changed content, then another
    // origin. An empty result means there is nothing to ask.
    if (!record.presente)
        what = QStringLiteral("La copia %1 non ha la verifica di Pievario (manca il file %2)")
                   .arg(shown, QFileInfo(CopiaSicurezza::nomeVerifica(copia)).fileName());
    else if (!record.integra)
        what = QStringLiteral("La copia %1 è cambiata dopo la verifica di Pievario (il suo contenuto non è più quello "
                              "registrato in %2)")
                   .arg(shown, QFileInfo(CopiaSicurezza::nomeVerifica(copia)).fileName());
    else if (CopieCartella::daAltroArchivio(record, archive))
        what = QStringLiteral("La copia %1 è stata fatta da un altro archivio (%2), non da quello in uso")
                   .arg(shown, QDir::toNativeSeparators(record.origine.archivio));
    else
        return QString();
    CopiaFile copy(copia, CopiaFile::Modo::Lettura);
    return what
           + QStringLiteral(": la copia contiene %1, l'archivio attuale %2: ripristinare comunque?")
                 .arg(personsText(persons(copy)), QLocale(QLocale::Italian, QLocale::Italy).toString(inArchive));
}

QString ripristina(const QString &archivio, const QString &copia, const QDateTime &adesso)
{
    // Canonical paths resolve symbolic links, so the archive is recognised under another name too.
    if (QFileInfo(copia).canonicalFilePath() == QFileInfo(archivio).canonicalFilePath())
        throw SqlError(QStringLiteral("Il file scelto è l'archivio in uso: scegliere una copia di sicurezza."));
    // Runs before a lock is taken or a file made, so a bad copy stops the restore with the archive
    // untouched.
    CopiaSicurezza::verificaArchivio(copia);
    const QString kept = QFileInfo(archivio).absoluteDir().filePath(nomeConservato(archivio, adesso));
    if (QFileInfo::exists(kept))
        throw SqlError(QStringLiteral("Il file %1 esiste già: riprovare tra un momento.").arg(QDir::toNativeSeparators(kept)));

    // Declared before the archive's connection and therefore destroyed after it: other programs
    // stay out until the replaced archive is closed.
    const PresenzaArchivio::Esclusiva alone(archivio);
    requireNoOtherProgram(alone, archivio);
    // Optional, so that opening it falls inside the first try while the same connection lives on
    // for the replacement.
    std::optional<CopiaFile> archive;
    try {
        archive.emplace(archivio, CopiaFile::Modo::Scrittura, inUseWaitMs);
        requireAlone(*archive);
        keep(*archive, kept);
    } catch (const SqlError &e) {
        if (isBusy(e))
            throw inUse(archivio);
        throw;
    }
    // The archive can still turn out busy here, because requireAlone gave its lock back.
    try {
        CopiaFile source(copia, CopiaFile::Modo::Lettura);
        archive->sostituisciCon(source);
    } catch (const SqlError &e) {
        // Nothing was written: the archive stays as it was, and so needs no copy of it.
        QFile::remove(kept);
        if (isBusy(e))
            throw inUse(archivio);
        throw;
    }
    return kept;
}

} // namespace Ripristino
