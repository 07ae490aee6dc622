#pragma once

#include "Field.h"

#include <QString>

// How the filter window writes a value of a column into a condition: by the
// class of the column's type. Every value ends up inside a literal of its class,
// so what the user typed can only ever be compared, never read as SQL.
class FilterCondition
{
public:
    enum class ColumnClass { Text, Number, Date, YesNo };

    static ColumnClass classOf(FieldType type);

    // "[F] >= 'v'", "[F] <= #m/d/yyyy h.n.s#", "[F] >= 12.5", "[F] = True": the
    // column compared with a value by `comparison` (">=" or "<="); a yes/no
    // column is equal to True for "Si" and to False for anything else. The value
    // comes with its apostrophes already doubled. Raises SqlError, saying what is
    // wrong, for a date or a number that is not one.
    static QString compare(const QString &column, ColumnClass columnClass, const QString &comparison,
                           const QString &value);

    // A date, in the Italian form or the archive's, as "#m/d/yyyy h.n.s#", each
    // part a plain number.
    static QString dateLiteral(const QString &text);
    // A number, with a point or a comma before its decimals, written with a point.
    static QString numberLiteral(const QString &text);
};
