/*
 * Writes the text record kept beside each backup copy, and reads it back to decide which files of
 * a folder are verified copies of one archive. registra writes the record and readRecord parses
 * it; verificata then compares it with the file itself. copyNames picks the candidates by name and
 * by recorded origin, newest first, and the listing, the search for the last copy and the pruning
 * walk that list. Nothing is held in memory between calls: each one reads the folder and the
 * records again.
 */
#include "CopieCartella.h"

#include "CopiaSicurezza.h"
#include "SqlError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace CopieCartella {

namespace {

// Compared whole with a record's first line: were it changed, the records already on disk would
// stop being recognised, and their copies would no longer count as verified nor be pruned.
const QByteArray firstLine = "Pievario: copia di sicurezza verificata";
// Keeps table names apart from the other keys: a table named Momento is written as "Righe.Momento"
// and cannot replace the copy's moment.
const QByteArray rowsPrefix = "Righe.";

// The file's digest in hexadecimal, read through the device in pieces; empty when the file cannot
// be opened or read, which callers must not take for a match.
QByteArray sha256Of(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return hash.result().toHex();
}

// The record's "key=value" lines, after its first line; none when there is no record of ours.
std::optional<QHash<QByteArray, QByteArray>> readRecord(const QString &copy)
{
    QFile f(CopiaSicurezza::nomeVerifica(copy));
    if (!f.open(QIODevice::ReadOnly) || f.readLine().trimmed() != firstLine)
        return std::nullopt;
    QHash<QByteArray, QByteArray> values;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        // Split at the first '=', so a value such as a path may hold others; a line without a key
        // is skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

// The name an archive's copies begin with: the archive's name without ".mdb".
QString stem(const QString &archive)
{
    // Only the last suffix goes: "san.marco.mdb" gives "san.marco".
    return QFileInfo(archive).completeBaseName();
}

// The eight digits must follow the archive's name at once, so "archivio" does not claim
// "archivio-nord-20240131-101500.mdb". The end anchor leaves out the records and the incomplete
// copies, whose names go on after ".mdb".
bool isCopyName(const QString &name, const QString &archive)
{
    const QRegularExpression pattern(u'^' + QRegularExpression::escape(stem(archive)) + QStringLiteral("-\\d{8}-\\d{6}\\.mdb$"),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// A copy named as the archive's whose record names no other archive.
bool ofArchive(const QString &copy, const Origine &origine)
{
    // The name is tested first, so that records are opened only for files that could be copies.
    // One without a record passes here with an empty origin; verificata turns it away later.
    if (!isCopyName(QFileInfo(copy).fileName(), origine.archivio))
        return false;
    Registro named;
    if (const auto record = readRecord(copy)) {
        named.presente = true;
        named.origine = {QString::fromUtf8(record->value("Archivio")), QString::fromUtf8(record->value("Identita"))};
    }
    return !daAltroArchivio(named, origine);
}

} // namespace

Origine origineDi(const QString &archivio)
{
    try {
        CopiaFile file(archivio, CopiaFile::Modo::Lettura);
        return {archivio, file.identita()};
    } catch (const SqlError &) {
        // The path alone still lets daAltroArchivio compare file names.
        return {archivio, QString()};
    }
}

QString nomeCopia(const QString &archivio, const QDateTime &momento)
{
    return stem(archivio) + u'-' + momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".mdb");
}

void registra(const QString &copia, const QString &contenuto, const QDateTime &momento, const Origine &origine,
              const Conteggi &conteggi)
{
    QByteArray text = firstLine + '\n';
    text += "Momento=" + momento.toString(Qt::ISODate).toUtf8() + '\n';
    text += "Dimensione=" + QByteArray::number(QFileInfo(contenuto).size()) + '\n';
    // An unreadable file leaves this value empty, and the complete check accepts no empty digest.
    text += "SHA256=" + sha256Of(contenuto) + '\n';
    // One line each: a path holding a line break is not written whole.
    text += "Archivio=" + QFileInfo(origine.archivio).absoluteFilePath().toUtf8().replace('\n', ' ') + '\n';
    text += "Identita=" + origine.identita.toUtf8().replace('\n', ' ') + '\n';
    for (auto it = conteggi.cbegin(); it != conteggi.cend(); ++it)
        text += rowsPrefix + it.key().toUtf8() + '=' + QByteArray::number(it.value()) + '\n';
    // QSaveFile puts the record in place only at commit, so a failed write leaves no half-written
    // record under the final name.
    QSaveFile record(CopiaSicurezza::nomeVerifica(copia));
    if (!record.open(QIODevice::WriteOnly) || record.write(text) != text.size() || !record.commit())
        throw SqlError(QStringLiteral("Non si può scrivere la verifica della copia %1 (%2): la copia non è stata conservata.")
                           .arg(QDir::toNativeSeparators(record.fileName()), record.errorString()),
                       SqlError::Kind::ReadOnly);
}

Registro leggi(const QString &copia)
{
    Registro found;
    const auto record = readRecord(copia);
    if (!record)
        return found;
    found.presente = true;
    found.momento = QDateTime::fromString(QString::fromUtf8(record->value("Momento")), Qt::ISODate);
    found.origine = {QString::fromUtf8(record->value("Archivio")), QString::fromUtf8(record->value("Identita"))};
    for (auto it = record->cbegin(); it != record->cend(); ++it)
        if (it.key().startsWith(rowsPrefix))
            found.conteggi.insert(QString::fromUtf8(it.key().mid(rowsPrefix.size())), it.value().toLongLong());
    // Reads the record a second time and the whole file once; the moment, origin and rows are
    // filled in even when this fails.
    found.integra = verificata(copia, Controllo::Completo).has_value();
    return found;
}

std::optional<QDateTime> verificata(const QString &copia, Controllo controllo)
{
    const auto record = readRecord(copia);
    if (!record)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(QString::fromUtf8(record->value("Momento")), Qt::ISODate);
    const QFileInfo file(copia);
    // The cheap tests come before the digest. Sizes are compared as text, so a record without
    // "Dimensione" matches no file.
    if (!moment.isValid() || !file.isFile() || QByteArray::number(file.size()) != record->value("Dimensione"))
        return std::nullopt;
    if (controllo == Controllo::Completo && (record->value("SHA256").isEmpty() || sha256Of(copia) != record->value("SHA256")))
        return std::nullopt;
    return moment;
}

bool daAltroArchivio(const Registro &registro, const Origine &origine)
{
    const Origine &made = registro.origine;
    // Two known identities decide alone: an archive that was renamed keeps its copies, and one
    // with the same file name but another identity does not get them.
    if (!made.identita.isEmpty() && !origine.identita.isEmpty())
        return made.identita != origine.identita;
    // Folders and letter case are ignored: /a/archivio.mdb and /b/Archivio.mdb count as the same
    // archive here.
    if (!made.archivio.isEmpty())
        return QFileInfo(made.archivio).fileName().compare(QFileInfo(origine.archivio).fileName(), Qt::CaseInsensitive) != 0;
    return false;
}

namespace {

// The files of the folder named as the archive's copies, the newest first (the name tells the moment).
QStringList copyNames(const QString &cartella, const Origine &origine)
{
    const QDir folder(cartella);
    if (cartella.isEmpty() || !folder.exists())
        return {};
    // The moment has a fixed width, so the order of the names is that of time: 20240131-235959
    // sorts before 20240201-000000.
    QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::Reversed);
    QStringList copies;
    for (const QString &name : names)
        if (ofArchive(folder.filePath(name), origine))
            copies.append(folder.filePath(name));
    return copies;
}

} // namespace

QList<Verificata> copieVerificate(const QString &cartella, const Origine &origine)
{
    QList<Verificata> found;
    for (const QString &path : copyNames(cartella, origine))
        if (const std::optional<QDateTime> moment = verificata(path, Controllo::Completo))
            found.append({path, *moment});
    return found;
}

// Stops at the first copy that passes; the moment returned is the one in the record, not the one
// in the name.
std::optional<QDateTime> ultimaVerificata(const QString &cartella, const Origine &origine)
{
    for (const QString &path : copyNames(cartella, origine))
        if (const std::optional<QDateTime> moment = verificata(path, Controllo::Rapido))
            return moment;
    return std::nullopt;
}

QStringList pota(const QString &cartella, const Origine &origine, int daTenere)
{
    // The newest are told by their record and size; only a copy about to be
    // deleted is read whole, to be sure it is the one that was verified.
    QStringList removed;
    int kept = 0;
    for (const QString &path : copyNames(cartella, origine)) {
        // A file that fails the quick check takes no place among those kept, and is not deleted
        // either.
        if (!verificata(path, Controllo::Rapido))
            continue;
        // With daTenere 2 and five verified copies, the two newest are kept and the other three go
        // on to the complete check; 0 or less counts as 1.
        if (kept < std::max(daTenere, 1)) {
            ++kept;
            continue;
        }
        // The copy goes before its record: if it cannot be removed, the record stays and the copy
        // still counts as verified.
        if (verificata(path, Controllo::Completo) && QFile::remove(path)) {
            QFile::remove(CopiaSicurezza::nomeVerifica(path));
            removed.append(path);
        }
    }
    return removed;
}

} // namespace CopieCartella
