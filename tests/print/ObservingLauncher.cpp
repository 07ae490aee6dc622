/*
 * Runs the hook, if one is set, before the start is recorded and its result handed back.
 */
#include "ObservingLauncher.h"

bool ObservingLauncher::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                      const Environment &environment)
{
    if (m_onStart)
        m_onStart();
    return RecordingLauncher::startDetached(program, arguments, workingFolder, environment);
}
