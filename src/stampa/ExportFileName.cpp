/*
 * Proposes and checks the path an exported report is written to. fromTitle makes a file name,
 * startPath puts it in a folder, withExtension completes the user's choice, and refusal returns a
 * message when the path is not acceptable. The checks only read the file system; nothing is
 * created or changed.
 */
#include "ExportFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

bool unsafe(QChar c)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    // Format characters are invisible, such as the marks that reverse the direction of text, and
    // could make a name look different from what it is.
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || reserved.contains(c);
}

// The folders of the system itself: programs, libraries, settings, devices and
// the state of running programs.
bool underSystemFolder(const QString &absolutePath)
{
    static const QStringList systemFolders = {
        QStringLiteral("/bin"), QStringLiteral("/boot"),  QStringLiteral("/dev"),   QStringLiteral("/etc"),
        QStringLiteral("/lib"), QStringLiteral("/lib32"), QStringLiteral("/lib64"), QStringLiteral("/libx32"),
        QStringLiteral("/opt"), QStringLiteral("/proc"),  QStringLiteral("/run"),   QStringLiteral("/sbin"),
        QStringLiteral("/sys"), QStringLiteral("/usr"),   QStringLiteral("/var"),
    };
    // Tested first, because /var in the list would otherwise refuse this folder, which is meant
    // for users' temporary files.
    if (absolutePath == QLatin1String("/var/tmp") || absolutePath.startsWith(QLatin1String("/var/tmp/")))
        return false;
    return std::any_of(systemFolders.cbegin(), systemFolders.cend(), [&absolutePath](const QString &folder) {
        // The added slash keeps the match to whole folder names: "/etc/x" matches "/etc",
        // "/etcetera/x" does not.
        return absolutePath == folder || absolutePath.startsWith(folder + u'/');
    });
}

// The path with the links of its folder followed, as the file would be written.
QString resolvedPath(const QFileInfo &file)
{
    // canonicalFilePath is empty when the folder does not exist; the absolute path is then used as
    // written.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

} // namespace

QString ExportFileName::refusal(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (path.trimmed().isEmpty())
        return QStringLiteral("Non è indicato il file in cui esportare la stampa.");
    const QFileInfo file(path);
    // isSymLink is tested apart from exists(), which follows links and is false for a link whose
    // target is missing.
    if (file.isSymLink() || (file.exists() && !file.isFile()))
        return QStringLiteral("La stampa non si esporta in %1: non è un normale file di documento (è una cartella, "
                              "un collegamento o un file di sistema). Scegliere un altro nome di file.")
            .arg(shown);
    // The resolved path catches a folder that is a link into a system folder; the cleaned one
    // catches the path as written, with ".." worked out: "/home/a/../../etc/x" becomes "/etc/x".
    if (underSystemFolder(resolvedPath(file)) || underSystemFolder(QDir::cleanPath(file.absoluteFilePath())))
        return QStringLiteral("La stampa non si esporta in %1: la cartella è del sistema, non dei documenti. "
                              "Scegliere una cartella dei documenti, come quella dell'utente.")
            .arg(shown);
    return {};
}

QString ExportFileName::fromTitle(const QString &title, const QString &extension)
{
    QString name;
    // Blanks instead of removal keep words apart: "Soci: 2024/25" ends as "Soci 2024 25".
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
    // "Elenco.PDF" stays as it is, while "Elenco.v2" becomes "Elenco.v2.pdf".
    return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
}
