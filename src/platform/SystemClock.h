#pragma once

#include "Clock.h"

// The computer's clock; pauses really sleep.
class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    void pause(int milliseconds) override;
};
