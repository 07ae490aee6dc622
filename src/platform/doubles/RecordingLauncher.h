#pragma once

#include "Launcher.h"

#include <QList>
#include <QMap>

// Records what the program would start or open; nothing is started. The test
// chooses whether starting succeeds and which programs are installed.
class RecordingLauncher : public Launcher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
        Environment environment = {};

        bool operator==(const Start &other) const
        {
            return program == other.program && arguments == other.arguments && workingFolder == other.workingFolder
                   && environment == other.environment;
        }
    };

    bool startDetached(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {},
                       const Environment &environment = {}) override;
    QString findProgram(const QString &name) const override { return m_installed.value(name); }
    bool openUrl(const QUrl &url) override;

    const QList<Start> &starts() const { return m_starts; }
    const QList<QUrl> &urls() const { return m_urls; }

    // Whether starts and openings report success (they do at first).
    void setStartSucceeds(bool succeeds) { m_startSucceeds = succeeds; }
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    // A program findProgram() finds, at the given path.
    void setInstalled(const QString &name, const QString &path) { m_installed.insert(name, path); }

    void reset();

private:
    QList<Start> m_starts;
    QList<QUrl> m_urls;
    QMap<QString, QString> m_installed;
    bool m_startSucceeds = true;
    bool m_openSucceeds = true;
};
