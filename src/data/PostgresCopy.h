#pragma once

#include <QString>
#include <QVector>

#include <functional>

// A whole file archive copied into an empty database of a PostgreSQL server:
// its tables (JetDialect::schemaToPostgres of the file's own CREATE texts, so
// the server's schema is the file's), the collations the text columns compare
// with, the file's spellings of every name (pievario_nomi), every row, and the
// counters, which go on after the highest key the file gave. All in one
// transaction: the rows are counted on both sides before it is committed, and
// anything that fails leaves the server's database as empty as it was.
namespace PostgresCopy {

struct TableCount
{
    QString table;
    qint64 file = 0;
    qint64 server = 0;
};

// Raises SqlError (the database is not empty, a row the server refuses, counts
// that differ). 'progress' hears each table as it is copied.
QVector<TableCount> copy(const QString &archive, const QString &uri, const std::function<void(const QString &)> &progress = {});

} // namespace PostgresCopy
