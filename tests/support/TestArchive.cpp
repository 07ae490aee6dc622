/*
 * Copies the delivered archive for one test and resolves paths from folders fixed at build time.
 */
#include "TestArchive.h"

#include <QDir>
#include <QFile>

TestArchive::TestArchive()
{
    m_path = QDir(m_dir.path()).filePath(QStringLiteral("archivio.mdb"));
    // QFile::copy keeps the source's permissions, so a read-only template would give an unwritable
    // copy.
    m_valid = m_dir.isValid() && QFile::copy(deliveredPath(), m_path)
              && QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

QString TestArchive::deliveredPath()
{
    return QStringLiteral(PIEVARIO_PROGRAM_DIR "/archivio-vuoto.mdb");
}

QString TestArchive::sourceFile(const QString &relative)
{
    return QDir(QStringLiteral(PIEVARIO_SOURCE_DIR)).filePath(relative);
}
