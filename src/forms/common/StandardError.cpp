#include "StandardError.h"

#include "Messages.h"
#include "Platform.h"
#include "SqlError.h"

void showStandardError(const std::exception &error)
{
    const auto *sqlError = dynamic_cast<const SqlError *>(&error);
    const QString text = sqlError ? sqlError->message() : QString::fromLocal8Bit(error.what());
    Platform::messages().error(text, QStringLiteral("Pievario"));
}
