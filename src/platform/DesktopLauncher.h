#pragma once

#include "Launcher.h"

// Starts programs with QProcess and opens addresses with QDesktopServices.
class DesktopLauncher : public Launcher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {},
                       const Environment &environment = {}) override;
    QString findProgram(const QString &name) const override;
    bool openUrl(const QUrl &url) override;
};
