#pragma once

#include "SqlError.h"

#include <QString>

#include <functional>

// The message of the SqlError an action raises; empty when it raises none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SqlError &e) {
        return e.message();
    }
    return QString();
}
