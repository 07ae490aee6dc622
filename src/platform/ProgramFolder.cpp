/*
 * Appends '/' only when missing: "/opt/p" becomes "/opt/p/", "/opt/p/" stays.
 */
#include "ProgramFolder.h"

QString ProgramFolder::withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
