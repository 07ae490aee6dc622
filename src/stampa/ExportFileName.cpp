#include "ExportFileName.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool unsafe(QChar c)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || reserved.contains(c);
}

} // namespace

QString ExportFileName::fromTitle(const QString &title, const QString &extension)
{
    QString name;
    for (const QChar c : title)
        name += unsafe(c) ? QLatin1Char(' ') : c;
    name = name.simplified();
    // Dots and blanks at the ends: a hidden file, a name of dots only, or one
    // that Windows cuts short.
    const auto edge = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    while (!name.isEmpty() && edge(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && edge(name.back()))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Stampa");
    return name + u'.' + extension;
}

QString ExportFileName::startPath(const QString &folder, const QString &title, const QString &extension)
{
    const QString place = !folder.trimmed().isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
    return QDir(place).filePath(fromTitle(title, extension));
}

QString ExportFileName::withExtension(const QString &chosen, const QString &extension)
{
    const QString suffix = u'.' + extension;
    return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
}
