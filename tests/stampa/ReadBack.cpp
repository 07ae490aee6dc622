/*
 * Gives tests plain strings to compare: page dumps are filtered line by line on their prefixes,
 * while a PDF goes through the external pdftotext program.
 */
#include "ReadBack.h"

#include <QProcess>

namespace ReadBack {

QStringList dumpItems(const QString &dump, const QString &kind, const QString &name)
{
    // The closing blank ends the name, so asking for "logo" does not also match "logo2".
    const QString head = kind + u' ' + name + u' ';
    QStringList items;
    for (const QString &line : dump.split(u'\n')) {
        if (line.startsWith(head))
            items.append(line);
    }
    return items;
}

QStringList dumpLines(const QString &dump, const QString &kind, const QString &name)
{
    const QString head = kind + u' ' + name + u' ';
    const QString printed = QStringLiteral("  | ");
    QStringList lines;
    bool inside = false;
    for (const QString &line : dump.split(u'\n')) {
        if (line.startsWith(printed)) {
            if (inside)
                lines.append(line.mid(printed.size()));
            continue;
        }
        // Every unprefixed line decides anew whether the lines below it count; items sharing kind
        // and name run together in one list.
        inside = line.startsWith(head);
    }
    return lines;
}

QString pdfText(const QString &fileName, PdfReading reading)
{
    QStringList arguments = {fileName, QStringLiteral("-")};
    if (reading == PdfReading::Layout)
        arguments.prepend(QStringLiteral("-layout"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    // Waits without a time limit; a program that cannot start or exits non-zero gives a null
    // string.
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace ReadBack
