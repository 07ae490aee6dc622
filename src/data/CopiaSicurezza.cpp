#include "CopiaSicurezza.h"

#include "CopieCartella.h"
#include "EngineErrorText.h"
#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <fcntl.h>
#include <unistd.h>

namespace CopiaSicurezza {

namespace {

const QString incompleteSuffix = QStringLiteral(".incompleta");

qint64 rowsOf(const Conteggi &counts, const QString &table)
{
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key().compare(table, Qt::CaseInsensitive) == 0)
            return it.value();
    return 0;
}

QString counted(qint64 count, const char *one, const char *many)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(count) + u' ' + QString::fromUtf8(count == 1 ? one : many);
}

// Where the copy's rows differ from the archive's at the copy's moment.
QStringList differences(const Conteggi &archive, const Conteggi &copy)
{
    QStringList found;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    for (auto it = archive.cbegin(); it != archive.cend(); ++it) {
        if (!copy.contains(it.key()))
            found.append(QStringLiteral("la tabella %1 manca nella copia").arg(it.key()));
        else if (copy.value(it.key()) != it.value())
            found.append(QStringLiteral("la tabella %1 ha %2 righe nell'archivio e %3 nella copia")
                             .arg(it.key(), italian.toString(it.value()), italian.toString(copy.value(it.key()))));
    }
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        if (!archive.contains(it.key()))
            found.append(QStringLiteral("la tabella %1 è nella copia ma non nell'archivio").arg(it.key()));
    return found;
}

// The copy checked against the archive's rows at its moment; the progress
// hears of the check as the copy's last step, again and again.
void verify(const QString &copy, const Conteggi &archive, const Avanzamento &avanzamento)
{
    const auto activity = [&avanzamento] {
        if (avanzamento)
            avanzamento(1, 1);
    };
    QStringList problems;
    try {
        verificaArchivio(copy, activity);
        CopiaFile file(copy, CopiaFile::Modo::Lettura);
        file.setAttivita(activity);
        problems = differences(archive, file.conteggi());
    } catch (const SqlError &e) {
        problems.append(e.message());
    }
    if (!problems.isEmpty())
        throw SqlError(QStringLiteral("La copia di sicurezza non ha superato la verifica e non è stata conservata:\n- ") +
                           problems.join(QStringLiteral("\n- ")),
                       SqlError::Kind::Damaged);
}

void removeIncomplete(const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
}

// The files copies killed half-way left in the folder.
void removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.mdb") + incompleteSuffix}, QDir::Files | QDir::Hidden))
        removeIncomplete(dir.filePath(name));
}

// Held by each copy into a folder for its whole length, shared: the first to
// hold it alone cleans what killed copies left. A folder where the lock cannot
// be taken is not cleaned, and copies are taken there as before.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
    {
        m_fd = ::open(QFile::encodeName(QDir(folder).filePath(QStringLiteral(".copie-in-corso"))).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return;
        if (lock(F_WRLCK, false)) {
            removeLeftovers(folder);
            lock(F_RDLCK, false);
        } else {
            lock(F_RDLCK, true);
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    bool lock(short type, bool wait)
    {
        struct flock lock = {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        return ::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
    }
    int m_fd = -1;
};

// The archive's identity, given to it first when it has none and this user
// may write it; empty otherwise (the copy is then named by its path alone).
QString identityOf(const QString &archive)
{
    try {
        {
            CopiaFile reader(archive, CopiaFile::Modo::Lettura);
            const QString known = reader.identita();
            if (!known.isEmpty())
                return known;
        }
        CopiaFile writer(archive, CopiaFile::Modo::Scrittura);
        return writer.assicuraIdentita();
    } catch (const SqlError &) {
        return QString();
    }
}

} // namespace

QString nomeCopia(const QString &archivio, const QDateTime &momento)
{
    return CopieCartella::nomeCopia(archivio, momento);
}

QString nomeVerifica(const QString &copia)
{
    return copia + QStringLiteral(".verificata");
}

Copia prendi(const QString &archivio, const QString &cartella, const QDateTime &adesso, const Avanzamento &avanzamento)
{
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        throw SqlError(QStringLiteral("La cartella delle copie di sicurezza \"%1\" non esiste o non è raggiungibile: "
                                      "sceglierla in Opzioni.").arg(QDir::toNativeSeparators(cartella)),
                       SqlError::Kind::CannotOpen);
    const QString finale = QDir(cartella).filePath(nomeCopia(archivio, adesso));
    const FolderLock copying(cartella);
    const QString parziale = finale + incompleteSuffix;
    for (const QString &taken : {finale, parziale, nomeVerifica(finale)})
        if (QFileInfo::exists(taken))
            throw SqlError(QStringLiteral("Il file %1 esiste già: riprovare tra un momento.").arg(QDir::toNativeSeparators(taken)));
    const QString identity = identityOf(archivio);
    Conteggi counts;
    try {
        {
            CopiaFile source(archivio, CopiaFile::Modo::Lettura);
            CopiaFile copy(parziale, CopiaFile::Modo::Nuovo);
            counts = copy.copiaDa(source, avanzamento);
        }
        verify(parziale, counts, avanzamento);
        CopieCartella::registra(finale, parziale, adesso, {archivio, identity}, counts);
        if (!QFile::rename(parziale, finale)) {
            QFile::remove(nomeVerifica(finale));
            throw SqlError(QStringLiteral("La copia verificata non si può rinominare in %1.").arg(QDir::toNativeSeparators(finale)),
                           SqlError::Kind::ReadOnly);
        }
    } catch (...) {
        removeIncomplete(parziale);
        throw;
    }
    return {finale, adesso, counts, identity};
}

QString messaggioCompletata(const Conteggi &conteggi)
{
    return QStringLiteral("Copia di sicurezza completata e verificata: ") +
           counted(rowsOf(conteggi, QStringLiteral("Fedeli")), "persona", "persone") + QStringLiteral(", ") +
           counted(rowsOf(conteggi, QStringLiteral("FedeliMatrimoni")), "matrimonio", "matrimoni") + u'.';
}

namespace {

SqlError danneggiato(const QString &shown, const QString &findings, SqlError::Kind kind = SqlError::Kind::Damaged)
{
    const QString what = kind == SqlError::Kind::NotAnArchive
                             ? QStringLiteral("Il file %1 non è un archivio, o è rovinato fin dall'inizio: non si può usare.\n")
                             : QStringLiteral("Il file %1 è danneggiato: non si può usare come archivio.\n");
    return SqlError(what.arg(shown) + EngineErrorText::detailLine(findings), kind);
}

} // namespace

void verificaArchivio(const QString &file, const std::function<void()> &attivita)
{
    const QString shown = QDir::toNativeSeparators(file);
    QStringList problems, missing;
    try {
        CopiaFile archive(file, CopiaFile::Modo::Lettura);
        archive.setAttivita(attivita);
        // The first problems only, on the technician's line: the user reads that the file cannot be used.
        problems = archive.problemiIntegrita(3);
        if (problems.isEmpty())
            missing = archive.tabelleMancanti();
    } catch (const SqlError &e) {
        // A file so damaged that SQLite refuses to read it: the engine's words
        // speak of the archive in use, which this file is not.
        if (e.kind() != SqlError::Kind::Damaged && e.kind() != SqlError::Kind::NotAnArchive)
            throw;
        const QString marker = QStringLiteral("Dettaglio tecnico: ");
        throw danneggiato(shown, e.message().contains(marker) ? e.message().section(marker, -1) : QString(), e.kind());
    }
    if (!problems.isEmpty())
        throw danneggiato(shown, problems.join(u'\n').split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral("; ")));
    if (!missing.isEmpty())
        throw SqlError(QStringLiteral("Il file %1 non è un archivio di Pievario: mancano le tabelle %2.")
                           .arg(shown, missing.join(QStringLiteral(", "))),
                       SqlError::Kind::OtherVersion);
}

} // namespace CopiaSicurezza
