#pragma once

#include <QString>
#include <QVector>

// Named SQL texts kept in a test data file, each block introduced by a line
// "-- @ name" and running to the next such line; the block's last line break is
// not part of its text.
struct NamedStatement
{
    QString name;
    QString sql;
};

QVector<NamedStatement> readStatementFile(const QString &path);
// The text of one named block; empty when the file has none of that name.
QString statementNamed(const QVector<NamedStatement> &statements, const QString &name);

// Every fixed SQL text of the programs: tests/data/dialect/statements.sql, then
// the report catalogue's SQL of reports.sql, a report's statements wrapped as
// the report program runs them ("Select * from (" ... ")"); the filter window's
// texts are written already wrapped.
QVector<NamedStatement> programStatements();
