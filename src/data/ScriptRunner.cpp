/*
 * Runs a script's statements in order inside one Transaction and collects the rows each one
 * changed. An exception leaves the function before commit(), and the all-or-nothing result rests
 * on that. Both kinds of failure, of a statement and of the commit, are raised again with the
 * script's name and keep the kind and code of the first error.
 */
#include "ScriptRunner.h"

#include "Engine.h"
#include "EngineErrorText.h"
#include "SqlError.h"
#include "Transaction.h"

SqlError scriptStatementError(const QString &scriptName, int number, const QString &statement, const SqlError &reason)
{
    // The statement and the reason go into one arg() call, so a "%4" inside the statement is not
    // taken for a place to fill.
    return SqlError(QStringLiteral("Lo script «%1» non è stato applicato: l'istruzione %2 è stata rifiutata, e nessuna "
                                  "istruzione dello script ha modificato l'archivio. Correggere lo script e rieseguirlo.\n"
                                  "Istruzione %2: %3\n%4")
                       .arg(EngineErrorText::shortened(scriptName))
                       .arg(number)
                       .arg(EngineErrorText::shortened(statement.trimmed(), 300), reason.message()),
                    reason.kind(), reason.code());
}

QVector<int> runScript(Engine &engine, const QString &scriptName, const QStringList &statements)
{
    QVector<int> changed;
    changed.reserve(statements.size());
    Transaction transaction(engine);
    for (int i = 0; i < statements.size(); ++i) {
        try {
            changed.append(engine.execute(statements[i]));
        } catch (const SqlError &e) {
            // The index counts from 0 and the message from 1.
            throw scriptStatementError(scriptName, i + 1, statements[i], e);
        }
    }
    try {
        transaction.commit();
    } catch (const SqlError &e) {
        throw SqlError(QStringLiteral("Lo script «%1» non è stato applicato: l'archivio ha rifiutato di confermarne le "
                                      "modifiche, e nessuna istruzione dello script ha modificato l'archivio. Rieseguirlo "
                                      "quando la causa è rimossa.\n%2")
                           .arg(EngineErrorText::shortened(scriptName), e.message()),
                       e.kind(), e.code());
    }
    return changed;
}
