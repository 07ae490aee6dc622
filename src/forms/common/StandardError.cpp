#include "StandardError.h"

#include "Messages.h"
#include "Platform.h"
#include "SqlError.h"

namespace {

// The caption of the standard error box: the program's own name, as it stands.
const QString errorCaption = QStringLiteral("Pievario");

} // namespace

void showStandardError(const std::exception &error)
{
    const auto *sqlError = dynamic_cast<const SqlError *>(&error);
    const QString text = sqlError ? sqlError->message() : QString::fromLocal8Bit(error.what());
    Platform::messages().error(text, errorCaption);
}

void showUnknownError()
{
    Platform::messages().error(QStringLiteral("Si è verificato un errore imprevisto: l'operazione non è stata completata."),
                               errorCaption);
}
