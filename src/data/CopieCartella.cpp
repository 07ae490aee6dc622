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

const QByteArray firstLine = "Pievario: copia di sicurezza verificata";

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

// The record's "key=value" lines, after its first line.
QHash<QByteArray, QByteArray> readRecord(const QString &copy)
{
    QFile f(CopiaSicurezza::nomeVerifica(copy));
    QHash<QByteArray, QByteArray> values;
    if (!f.open(QIODevice::ReadOnly) || f.readLine().trimmed() != firstLine)
        return values;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

bool isCopyName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^archivio-\\d{8}-\\d{6}\\.mdb$"));
    return pattern.match(name).hasMatch();
}

} // namespace

void registra(const QString &copia, const QString &contenuto, const QDateTime &momento, const Conteggi &conteggi)
{
    QByteArray text = firstLine + '\n';
    text += "Momento=" + momento.toString(Qt::ISODate).toUtf8() + '\n';
    text += "Dimensione=" + QByteArray::number(QFileInfo(contenuto).size()) + '\n';
    text += "SHA256=" + sha256Of(contenuto) + '\n';
    for (auto it = conteggi.cbegin(); it != conteggi.cend(); ++it)
        text += "Righe." + it.key().toUtf8() + '=' + QByteArray::number(it.value()) + '\n';
    QSaveFile record(CopiaSicurezza::nomeVerifica(copia));
    if (!record.open(QIODevice::WriteOnly) || record.write(text) != text.size() || !record.commit())
        throw SqlError(QStringLiteral("Non si può scrivere la verifica della copia %1 (%2): la copia non è stata conservata.")
                           .arg(QDir::toNativeSeparators(record.fileName()), record.errorString()),
                       SqlError::Kind::ReadOnly);
}

std::optional<QDateTime> verificata(const QString &copia, Controllo controllo)
{
    const QHash<QByteArray, QByteArray> record = readRecord(copia);
    const QDateTime moment = QDateTime::fromString(QString::fromUtf8(record.value("Momento")), Qt::ISODate);
    const QFileInfo file(copia);
    if (!moment.isValid() || !file.isFile() || QByteArray::number(file.size()) != record.value("Dimensione"))
        return std::nullopt;
    if (controllo == Controllo::Completo && (record.value("SHA256").isEmpty() || sha256Of(copia) != record.value("SHA256")))
        return std::nullopt;
    return moment;
}

namespace {

// The files of the folder named as copies, the newest first (the name tells the moment).
QStringList copyNames(const QString &cartella)
{
    const QDir folder(cartella);
    if (cartella.isEmpty() || !folder.exists())
        return {};
    QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::Reversed);
    names.removeIf([](const QString &name) { return !isCopyName(name); });
    for (QString &name : names)
        name = folder.filePath(name);
    return names;
}

} // namespace

QList<Verificata> copieVerificate(const QString &cartella)
{
    QList<Verificata> found;
    for (const QString &path : copyNames(cartella))
        if (const std::optional<QDateTime> moment = verificata(path, Controllo::Completo))
            found.append({path, *moment});
    return found;
}

std::optional<QDateTime> ultimaVerificata(const QString &cartella)
{
    for (const QString &path : copyNames(cartella))
        if (const std::optional<QDateTime> moment = verificata(path, Controllo::Rapido))
            return moment;
    return std::nullopt;
}

QStringList pota(const QString &cartella, int daTenere)
{
    // The newest are told by their record and size; only a copy about to be
    // deleted is read whole, to be sure it is the one that was verified.
    QStringList removed;
    int kept = 0;
    for (const QString &path : copyNames(cartella)) {
        if (!verificata(path, Controllo::Rapido))
            continue;
        if (kept < std::max(daTenere, 1)) {
            ++kept;
            continue;
        }
        if (verificata(path, Controllo::Completo) && QFile::remove(path)) {
            QFile::remove(CopiaSicurezza::nomeVerifica(path));
            removed.append(path);
        }
    }
    return removed;
}

} // namespace CopieCartella
