#pragma once

#include "Engine.h"

// A cursor over a text that holds no statement (blanks or comments only).
class EmptyCursor : public Cursor
{
public:
    int columnCount() const override { return 0; }
    const ColumnInfo &column(int) const override
    {
        static const ColumnInfo none;
        return none;
    }
    bool next() override { return false; }
    ValueKind kind(int) const override { return ValueKind::Null; }
    qint64 integer(int) const override { return 0; }
    double real(int) const override { return 0; }
    QString text(int) const override { return {}; }
    QByteArrayView utf8(int) const override { return {}; }
    QByteArray blob(int) const override { return {}; }
};
