#include "StandardError.h"

#include "Messages.h"
#include "Platform.h"
#include "UserError.h"

#include <new>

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
    // The memory ran out (data or a template far larger than a document): the
    // user can act on it, so it is said in words, not in the library's.
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("La memoria non basta per completare l'operazione: chiudere altri programmi e riprovare, "
                              "oppure restringere la selezione.");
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
