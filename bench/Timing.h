#pragma once

#include <QElapsedTimer>

// How long an action takes, in milliseconds.
template <typename Action>
double timed(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}
