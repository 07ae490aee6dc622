#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// Translates an SQL text written in the archive's dialect (the one the programs
// and the update script use) into SQLite's. It works on tokens, so the contents of
// string literals are never rewritten. Covered:
//   SELECT @@IDENTITY, TOP n, DELETE * FROM, #m/d/yyyy[ h:n:s]# dates,
//   true/false, "text" literals, [bracketed] names, and
//   UPDATE t1 INNER JOIN t2 ON ... SET ... WHERE ...
// Joins nested in parentheses, AS aliases and like with % pass through as they
// are, since SQLite reads them the same way.
// Raises SqlError (with the position) on a malformed text or an impossible date.
namespace JetDialect {

QString toSqlite(const QString &sql);

// The same text for the archive on a PostgreSQL server, whose names are all
// lower case (any spelling in the text matches). Besides the translations
// above: @@IDENTITY is the connection's last counter (given), like ignores case
// under the collation italiano_like and has no escape character, a IS b
// compares values, a comparison with COLLATE BINARY compares the texts byte for
// byte, a sub-query in FROM gets a name, each ORDER BY item puts its NULLs
// where the file does (first going up, last going down), '?' marks are
// numbered $1, $2 ...;
// a CREATE or ALTER declares its types as schemaToPostgres does.
struct ServerText
{
    QString sql;
    // The spellings the text gives after AS, by their lower-case form: the
    // server reports result names in lower case.
    QHash<QString, QString> aliases;
};
ServerText toPostgres(const QString &sql, qint64 lastInsertId);

// A CREATE TABLE, CREATE INDEX or ALTER TABLE of the file's schema as the
// server's: counter keys as identity columns, DATETIME as timestamp(0), yes/no
// as smallint (-1/0, as on the file), BLOB as bytea; names in lower case.
QString schemaToPostgres(const QString &sql);

// The names a CREATE TABLE or ALTER TABLE ... ADD [COLUMN] of the dialect
// defines, as written: the table (column empty) and its columns.
struct DefinedName
{
    QString table;
    QString column;
};
QVector<DefinedName> namesDefined(const QString &sql);

// The storage form of a dialect date literal's contents ("12/25/2024 10.30.00"
// gives "2024-12-25 10:30:00"); raises SqlError when it is not a real date.
QString dateLiteralToStorage(const QString &literal, int position = 0);

} // namespace JetDialect
