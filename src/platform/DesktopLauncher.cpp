/*
 * Hands programs and addresses over to the desktop through Qt.
 */
#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

bool DesktopLauncher::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                    const Environment &environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (!environment.isEmpty()) {
        // setProcessEnvironment replaces the whole environment, so the given variables are laid
        // over the system's; alone they would leave the program without PATH and the rest.
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
            variables.insert(variable.key(), variable.value());
        process.setProcessEnvironment(variables);
    }
    // The started program outlives the local QProcess.
    return process.startDetached();
}

QString DesktopLauncher::findProgram(const QString &name) const
{
    return QStandardPaths::findExecutable(name);
}

bool DesktopLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
