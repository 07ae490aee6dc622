#pragma once

#include "ReportDataSet.h"

#include <QVector>

#include <initializer_list>
#include <utility>

// A data set held in memory: columns declared first, then rows appended. Tests
// build their data with it; so can a caller whose rows are already at hand.
class MemoryDataSet : public ReportDataSet
{
public:
    MemoryDataSet() = default;
    MemoryDataSet(std::initializer_list<std::pair<QString, ColumnType>> columns);

    void addColumn(const QString &name, ColumnType type);
    // One value per column, in column order; missing values are null, values
    // beyond the last column are dropped.
    void addRow(const QVariantList &values);

    int columnCount() const override;
    QString columnName(int column) const override;
    ColumnType columnType(int column) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    struct Column
    {
        QString name;
        ColumnType type;
    };

    QVector<Column> m_columns;
    QVector<QVariantList> m_rows;
};
