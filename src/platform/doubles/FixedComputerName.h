#pragma once

#include "ComputerName.h"

// A computer name the test chooses (an apostrophe in it, say); the fallback
// applies to it as to the real one.
class FixedComputerName : public ComputerName
{
public:
    QString name() const override { return orFallback(m_name); }
    void setName(const QString &name) { m_name = name; }

    void reset() { m_name = startName(); }
    static QString startName() { return QStringLiteral("PC-PROVA"); }

private:
    QString m_name = startName();
};
