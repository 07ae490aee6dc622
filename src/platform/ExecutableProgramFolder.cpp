/*
 * Derives the program folder from QCoreApplication, which must exist first.
 */
#include "ExecutableProgramFolder.h"

#include <QCoreApplication>

QString ExecutableProgramFolder::path() const
{
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}
