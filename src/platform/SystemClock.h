#pragma once

#include "Clock.h"

// The computer's clock; pauses really wait.
class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    void pause(int milliseconds) override;
    void pauseKeepingPainted(int milliseconds) override;
};
