/*
 * Keeps a table as a list of columns and a list of rows, every row exactly as long as the column
 * list. addRow() and addColumn() both keep that rule, and value() relies on it: it checks nothing
 * itself, so row and column must be in range.
 */
#include "MemoryDataSet.h"

MemoryDataSet::MemoryDataSet(std::initializer_list<std::pair<QString, ColumnType>> columns)
{
    for (const auto &column : columns)
        addColumn(column.first, column.second);
}

void MemoryDataSet::addColumn(const QString &name, ColumnType type)
{
    m_columns.append({name, type});
    // Rows already present get a null for the new column, or reading it would run past their end.
    for (QVariantList &row : m_rows)
        row.append(QVariant());
}

void MemoryDataSet::addRow(const QVariantList &values)
{
    // With three columns, two values gain a null and five values lose the last two.
    QVariantList row = values.mid(0, m_columns.size());
    while (row.size() < m_columns.size())
        row.append(QVariant());
    m_rows.append(row);
}

int MemoryDataSet::columnCount() const
{
    return m_columns.size();
}

QString MemoryDataSet::columnName(int column) const
{
    return m_columns.at(column).name;
}

ReportDataSet::ColumnType MemoryDataSet::columnType(int column) const
{
    return m_columns.at(column).type;
}

int MemoryDataSet::rowCount() const
{
    return m_rows.size();
}

QVariant MemoryDataSet::value(int row, int column) const
{
    return m_rows.at(row).at(column);
}
