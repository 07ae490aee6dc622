#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// How long an action takes, in milliseconds.
template <typename Action>
double timed(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The middle one of several measures.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
