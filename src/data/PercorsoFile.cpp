#include "PercorsoFile.h"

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

QByteArray contentFor(const QString &archivePath)
{
    return archivePath.toUtf8() + "\r\n";
}

} // namespace PercorsoFile
