#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of a program of the program folder (pievario-sql) as a technician
// runs it: its exit code and what it wrote.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program folder's program with the arguments and the standard input given.
ToolRun runProgram(const QString &program, const QStringList &arguments, const QByteArray &input = {});
