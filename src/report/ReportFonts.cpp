/*
 * Loads the Liberation font files into the application and turns a template's font declaration
 * into a QFont. ensureLoaded has to come first: it walks the list in folders(), which
 * addFontFolder can lengthen, and loads those not yet noted in loadedFolders(). Both lists are
 * shared by the whole process.
 */
#include "ReportFonts.h"

#include "LayoutDevice.h"
#include "ReportError.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

namespace {

// The folders already gone through, so that a repeated ensureLoaded does not add their files
// again.
QSet<QString> &loadedFolders()
{
    static QSet<QString> folders;
    return folders;
}

} // namespace

QStringList &ReportFonts::folders()
{
    static QStringList list = {QStringLiteral("/usr/share/fonts/truetype/liberation"),
                               QStringLiteral("/usr/share/fonts/truetype/liberation2")};
    return list;
}

void ReportFonts::addFontFolder(const QString &path)
{
    if (!folders().contains(path))
        folders().append(path);
}

void ReportFonts::ensureLoaded()
{
    // The cast also gives null when there is no application object or only a QCoreApplication.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw ReportError(QStringLiteral("Il motore di stampa ha bisogno di un'applicazione grafica per i caratteri."));
    for (const QString &folder : std::as_const(folders())) {
        if (!loadedFolders().contains(folder)) {
            loadFolder(folder);
            loadedFolders().insert(folder);
        }
    }
}

void ReportFonts::loadFolder(const QString &path)
{
    const QDir dir(path);
    // A folder that does not exist gives an empty list, so it is passed over without an error.
    const QStringList files = dir.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

bool ReportFonts::hasFamily(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &known : families) {
        if (known.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QFont ReportFonts::resolve(const TemplateFont &declared, const QString &templateFile)
{
    // QFont accepts an unknown family and lets Qt pick another, so the family is looked up first.
    if (!hasFamily(declared.family))
        throw ReportError::atSource(templateFile, declared.sourceFile, declared.sourceLine,
                                    QStringLiteral("il carattere \"%1\" non è installato su questo computer "
                                                   "(i modelli usano Liberation Serif e Liberation Sans, del "
                                                   "pacchetto fonts-liberation).")
                                        .arg(declared.family));
    QFont font(declared.family);
    font.setPointSizeF(declared.pointSize);
    font.setBold(declared.bold);
    font.setItalic(declared.italic);
    font.setUnderline(declared.underline);
    // Unhinted outlines: the same advances on every system and at every size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    // Tied to the layout device, so the point size is measured at that device's resolution.
    return QFont(font, LayoutDevice::device());
}

TemplateFont ReportFonts::fallbackFont()
{
    TemplateFont font;
    font.family = QStringLiteral("Liberation Sans");
    font.pointSize = 10;
    // Gives resolve a line to name in its message if this family is missing.
    font.sourceLine = 1;
    return font;
}
