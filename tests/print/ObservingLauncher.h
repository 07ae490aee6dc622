#pragma once

#include "RecordingLauncher.h"

#include <functional>

// A recording launcher that also lets the test look around at the moment a
// program is started: what was paused, what the archive holds by then.
class ObservingLauncher : public RecordingLauncher
{
public:
    void setOnStart(std::function<void()> onStart) { m_onStart = std::move(onStart); }

    bool startDetached(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {},
                       const Environment &environment = {}) override;

private:
    std::function<void()> m_onStart;
};
