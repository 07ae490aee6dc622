/*
 * Looks columns up by asking columnCount and columnName afresh on each call; of names differing
 * only by case, the lowest column wins.
 */
#include "ReportDataSet.h"

int ReportDataSet::columnIndex(const QString &name) const
{
    for (int column = 0; column < columnCount(); ++column) {
        if (columnName(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QStringList ReportDataSet::columnNames() const
{
    QStringList names;
    for (int column = 0; column < columnCount(); ++column)
        names.append(columnName(column));
    return names;
}
