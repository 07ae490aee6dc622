#pragma once

#include <QString>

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

// The storage form of a dialect date literal's contents ("12/25/2024 10.30.00"
// gives "2024-12-25 10:30:00"); raises SqlError when it is not a real date.
QString dateLiteralToStorage(const QString &literal, int position = 0);

} // namespace JetDialect
