#pragma once

#include <QTableWidget>

// A grid of texts addressed as cells(column, row), whose row 0 is the title row
// (shown as the column headers); the other rows are the data rows.
class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit StringGrid(QWidget *parent = nullptr);

    int gridRowCount() const { return rowCount() + 1; }
    void setGridRowCount(int rows);
    int gridColCount() const { return columnCount(); }
    void setGridColCount(int columns);

    QString cells(int column, int row) const;
    void setCells(int column, int row, const QString &text);
    // Empties every cell of every column.
    void clearColumns();
};
