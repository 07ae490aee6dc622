/*
 * Keeps one temporary directory at a time. The new one is created before the assignment destroys
 * the old, and failure to create it aborts the run.
 */
#include "TemporaryProgramFolder.h"

TemporaryProgramFolder::TemporaryProgramFolder()
{
    renew();
}

QString TemporaryProgramFolder::path() const
{
    return withTrailingSlash(m_folder->path());
}

void TemporaryProgramFolder::renew()
{
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        qFatal("TemporaryProgramFolder: cannot create a temporary folder: %s", qPrintable(m_folder->errorString()));
}
