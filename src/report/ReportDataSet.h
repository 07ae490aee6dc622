#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The data a report prints: named columns, each of a type class, and rows of
// values. The engine knows nothing of where they come from; the report program
// adapts its query results to this interface.
class ReportDataSet
{
public:
    enum class ColumnType { Text, Integer, Real, DateTime, YesNo, Bytes };

    virtual ~ReportDataSet() = default;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual ColumnType columnType(int column) const = 0;
    virtual int rowCount() const = 0;

    // The value at a row and column; a null QVariant for a null value. Dates and
    // times come as QDateTime (or QDate) or as text 'YYYY-MM-DD HH:MM:SS'; yes/no
    // as bool or integer (any non-zero value is yes); bytes as QByteArray.
    virtual QVariant value(int row, int column) const = 0;

    // The column of that name, without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
    QStringList columnNames() const;
};
