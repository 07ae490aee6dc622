#include "SuggestedPdfName.h"

#include "Platform.h"
#include "ReportDataSet.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString text(const ReportDataSet &data, const char *column)
{
    const int index = data.columnIndex(QLatin1String(column));
    return index < 0 ? QString() : data.value(0, index).toString().simplified();
}

QSettings computerSettings()
{
    return QSettings(QDir(Platform::programFolder()).filePath(SuggestedPdfName::settingsFile()), QSettings::IniFormat);
}

} // namespace

QString SuggestedPdfName::personName(const ReportTemplate &report, const ReportDataSet *main)
{
    if (report.isList() || !main || main->rowCount() != 1)
        return QString();
    const QString surname = text(*main, "Cognome");
    if (surname.isEmpty())
        return QString();
    const QString name = text(*main, "Nome");
    return name.isEmpty() ? surname : surname + u' ' + name;
}

QString SuggestedPdfName::documentName(const QString &title, const QString &person)
{
    if (person.isEmpty())
        return title;
    return title.isEmpty() ? person : title + QStringLiteral(" - ") + person;
}

QString SuggestedPdfName::rememberedFolder(const QString &fallback)
{
    const QString folder = computerSettings().value(settingKey()).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void SuggestedPdfName::rememberFolderOf(const QString &savedFile)
{
    QSettings settings = computerSettings();
    settings.setValue(settingKey(), QFileInfo(savedFile).absolutePath());
    settings.sync();
}

QString SuggestedPdfName::freePath(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return path;
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    const QString base = file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
    for (int n = 2;; ++n) {
        const QString candidate = file.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}
