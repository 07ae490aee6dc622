/*
 * Reads named SQL blocks out of the test data files and finds them by name. Lines gather until the
 * next marker or the end of the file, when they become the text of the block opened last.
 */
#include "StatementFile.h"

#include "TestArchive.h"

#include <QFile>

QVector<NamedStatement> readStatementFile(const QString &path)
{
    // An unreadable file gives an empty list, just like a file without blocks.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString marker = QStringLiteral("-- @ ");
    QVector<NamedStatement> statements;
    QString content = QString::fromUtf8(file.readAll());
    // Otherwise the file's closing line break would add an empty line to the last block.
    if (content.endsWith(u'\n'))
        content.chop(1);
    QStringList lines;
    auto flush = [&] {
        // Lines before the first marker belong to no block and are dropped.
        if (!statements.isEmpty())
            statements.last().sql = lines.join(u'\n');
        lines.clear();
    };
    for (const QString &line : content.split(u'\n')) {
        if (line.startsWith(marker)) {
            flush();
            statements.append({line.mid(marker.size()).trimmed(), QString()});
        } else {
            lines.append(line);
        }
    }
    flush();
    return statements;
}

QString statementNamed(const QVector<NamedStatement> &statements, const QString &name)
{
    // With duplicate names the first block wins.
    for (const NamedStatement &s : statements)
        if (s.name == name)
            return s.sql;
    return QString();
}

QVector<NamedStatement> programStatements()
{
    QVector<NamedStatement> all = readStatementFile(TestArchive::sourceFile(QStringLiteral("tests/data/dialect/statements.sql")));
    for (const NamedStatement &s : readStatementFile(TestArchive::sourceFile(QStringLiteral("tests/data/dialect/reports.sql")))) {
        const bool report = s.name.startsWith(QLatin1String("report-"));
        all.append({s.name, report ? QStringLiteral("Select * from (") + s.sql + QStringLiteral(")") : s.sql});
    }
    return all;
}
