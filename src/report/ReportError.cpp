#include "ReportError.h"

ReportError::ReportError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

ReportError ReportError::atLine(const QString &fileName, int line, const QString &what)
{
    return ReportError(QStringLiteral("Il modello di stampa \"%1\", riga %2: %3")
                           .arg(fileName)
                           .arg(line)
                           .arg(what));
}
