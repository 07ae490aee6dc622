/*
 * Logs each request, then answers with the result the test has set.
 */
#include "RecordingLauncher.h"

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                      const Environment &environment)
{
    // Recorded before the answer, so a start set to fail is listed too.
    m_starts.append({program, arguments, workingFolder, environment});
    return m_startSucceeds;
}

bool RecordingLauncher::openUrl(const QUrl &url)
{
    m_urls.append(url);
    return m_openSucceeds;
}

void RecordingLauncher::reset()
{
    m_starts.clear();
    m_urls.clear();
    // After this findProgram() returns an empty path for every name.
    m_installed.clear();
    m_startSucceeds = true;
    m_openSucceeds = true;
}
