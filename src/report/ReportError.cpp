/*
 * Words the Italian messages for faults in a template or in a fragment it includes. atSource
 * chooses between atLine and inFragment by the file the line belongs to.
 */
#include "ReportError.h"

namespace {

// A column of 0 counts as not given: 12 and 5 give "riga 12, colonna 5", 12 and 0 only "riga 12".
QString position(int line, int column)
{
    if (column > 0)
        return QStringLiteral("riga %1, colonna %2").arg(line).arg(column);
    return QStringLiteral("riga %1").arg(line);
}

} // namespace

ReportError::ReportError(const QString &message) : UserError(message)
{
}

ReportError ReportError::atLine(const QString &fileName, int line, const QString &what, int column)
{
    // One arg call takes all the texts, so a "%2" inside a file name is not itself replaced.
    return ReportError(QStringLiteral("Il modello di stampa \"%1\", %2: %3").arg(fileName, position(line, column), what));
}

ReportError ReportError::inFragment(const QString &templateFile, const QString &fragmentFile, int line,
                                    const QString &what, int column)
{
    return ReportError(QStringLiteral("Il frammento \"%1\" del modello di stampa \"%2\", %3: %4")
                           .arg(fragmentFile, templateFile, position(line, column), what));
}

ReportError ReportError::atSource(const QString &templateFile, const QString &sourceFile, int line,
                                  const QString &what, int column)
{
    if (sourceFile.isEmpty() || sourceFile == templateFile)
        return atLine(templateFile, line, what, column);
    return inFragment(templateFile, sourceFile, line, what, column);
}
