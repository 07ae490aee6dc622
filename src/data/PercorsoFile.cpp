#include "PercorsoFile.h"

#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace PercorsoFile {

QString fileName()
{
    return QStringLiteral("percorso.txt");
}

QString archivePathIn(const QString &text)
{
    QString line = text.section(u'\n', 0, 0);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

QString readArchivePath(const QString &filePath)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(QStringLiteral("Il file %1 non si può leggere (%2): controllare che esista e che questo utente possa "
                                      "leggerlo, o scegliere l'archivio con «Lavora in Rete».").arg(shown, file.errorString()),
                       SqlError::Kind::CannotOpen);
    // A character takes at most four bytes, and the line break two more.
    const QByteArray line = file.readLine(qint64(maxPathLength) * 4 + 3);
    const QString path = archivePathIn(QString::fromUtf8(line));
    if (path.size() > maxPathLength || (!line.endsWith('\n') && !file.atEnd()))
        throw SqlError(QStringLiteral("Il file %1 non indica un archivio: la sua prima riga è più lunga di qualsiasi percorso "
                                      "(più di %2 caratteri). Scegliere l'archivio con «Lavora in Rete», che riscrive il file, "
                                      "o correggerlo a mano.").arg(shown).arg(maxPathLength),
                       SqlError::Kind::CannotOpen);
    return path;
}

bool isServerArchive(const QString &archiveName)
{
    return archiveName.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || archiveName.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString shownName(const QString &archiveName)
{
    if (!isServerArchive(archiveName))
        return archiveName;
    QUrl url(archiveName, QUrl::TolerantMode);
    if (!url.isValid())
        return archiveName.section(u'@', -1); // never show what may stand before '@'
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}

QByteArray contentFor(const QString &archivePath)
{
    return archivePath.toUtf8() + "\r\n";
}

} // namespace PercorsoFile
