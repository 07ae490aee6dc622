#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Engine;
class SqlError;

// Runs the statements of a script (the update script, a technician's file; see
// scriptStatements for the split) in ONE transaction on the engine: either all of
// them are applied or, at the first refusal, none. A refusal raises SqlError
// naming the script, the number (from 1) and the text of the failing statement,
// then the reason in Italian and the engine's own text on a line of its own.
// Inside a transaction already open the statements join it, and the caller's
// transaction decides.
//
// The result: the number of rows each statement changed.
QVector<int> runScript(Engine &engine, const QString &scriptName, const QStringList &statements);

// The refusal of statement 'number' (from 1) of a script, as runScript raises it,
// for a caller that runs a statement of the script itself.
SqlError scriptStatementError(const QString &scriptName, int number, const QString &statement, const SqlError &reason);
