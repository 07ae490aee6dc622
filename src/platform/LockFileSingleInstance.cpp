#include "LockFileSingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

LockFileSingleInstance::LockFileSingleInstance(const QString &folder)
    : m_folder(folder)
{
}

LockFileSingleInstance::~LockFileSingleInstance() = default;

QString LockFileSingleInstance::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString LockFileSingleInstance::lockFilePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("Pievario.lock"));
}

bool LockFileSingleInstance::claim()
{
    if (m_lock && m_lock->isLocked())
        return true;
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead owner makes a lock stale. QLockFile would also count a lock
    // older than its stale time (30 s by default) as abandoned: where the folder
    // supports native locks those still protect a running owner's file, but on
    // one without them the program, which runs for hours, would lose its claim.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

void LockFileSingleInstance::release()
{
    m_lock.reset(); // unlocks and removes the file
}
