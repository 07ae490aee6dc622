/*
 * Turns paths and addresses into URLs and passes each to openUrl(), which an implementation
 * supplies.
 */
#include "Launcher.h"

bool Launcher::openPath(const QString &path)
{
    return openUrl(QUrl::fromLocalFile(path));
}

bool Launcher::openMail(const QString &address)
{
    return openUrl(mailUrl(address));
}

bool Launcher::openWeb(const QString &address)
{
    return openUrl(webUrl(address));
}

QUrl Launcher::mailUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    // Compared without regard to case, so an address starting with "MAILTO:" does not get a second
    // prefix.
    if (trimmed.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(trimmed);
    return QUrl(QLatin1String("mailto:") + trimmed);
}

QUrl Launcher::webUrl(const QString &address)
{
    return QUrl::fromUserInput(address.trimmed());
}
