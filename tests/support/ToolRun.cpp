/*
 * Runs a program to its end and collects its exit code and both outputs as UTF-8.
 */
#include "ToolRun.h"

#include <QProcess>

ToolRun runProgram(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(PIEVARIO_PROGRAM_DIR "/") + program, arguments);
    process.write(input);
    // Without this, a program reading its script to the end of input would wait.
    process.closeWriteChannel();
    process.waitForFinished(600000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
