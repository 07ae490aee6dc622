#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

bool DesktopLauncher::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

QString DesktopLauncher::findProgram(const QString &name) const
{
    return QStandardPaths::findExecutable(name);
}

bool DesktopLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
