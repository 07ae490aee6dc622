#pragma once

#include <QString>

// The name of this computer, which tells apart the rows each computer keeps in
// the shared archive (print requests, notice work rows, grid layouts). Both
// programs read it through here, so they always agree.
class ComputerName
{
public:
    virtual ~ComputerName() = default;

    virtual QString name() const = 0;

    // The name used when the computer's own cannot be had.
    static QString fallback() { return QStringLiteral("SenzaNome"); }
    // The name as read, or the fallback when nothing usable was read.
    static QString orFallback(const QString &read);
};
