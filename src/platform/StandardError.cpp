#include "StandardError.h"

#include "Messages.h"
#include "Platform.h"
#include "UserError.h"

namespace {

QString &caption()
{
    static QString programName = QStringLiteral("Pievario");
    return programName;
}

} // namespace

QString standardErrorText(const std::exception &error)
{
    if (const auto *userError = dynamic_cast<const UserError *>(&error))
        return userError->message();
    // A fault of the program: its text is a programmer's, shown below the
    // sentence for whoever is asked to look into it.
    return unknownErrorText() + u'\n' + QString::fromUtf8(error.what());
}

QString unknownErrorText()
{
    return QStringLiteral("Si è verificato un errore imprevisto: l'operazione non è stata completata.");
}

QString standardErrorCaption()
{
    return caption();
}

void setStandardErrorCaption(const QString &programName)
{
    caption() = programName;
}

void showStandardError(const std::exception &error)
{
    Platform::messages().error(standardErrorText(error), standardErrorCaption());
}

void showUnknownError()
{
    Platform::messages().error(unknownErrorText(), standardErrorCaption());
}
