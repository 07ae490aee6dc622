/*
 * Maps a grid with a title row onto a table widget, whose headers lie outside its rows: grid row 0
 * is the header and grid row r is table row r - 1. Call setGridColCount() before writing texts, as
 * it makes the header items that setCells() and clearColumns() use without a null test.
 */
#include "StringGrid.h"

#include <QHeaderView>

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
}

void StringGrid::setGridRowCount(int rows)
{
    // 5 grid rows give 4 data rows; 0 and 1 both give none.
    setRowCount(std::max(0, rows - 1));
}

void StringGrid::setGridColCount(int columns)
{
    setColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
}

QString StringGrid::cells(int column, int row) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    // A cell never written has no item and reads as empty.
    const QTableWidgetItem *cell = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int column, int row, const QString &text)
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= gridRowCount())
        return;
    // The header item is reused, while setItem() takes ownership of a new item and deletes the one
    // it replaces.
    if (row == 0)
        horizontalHeaderItem(column)->setText(text);
    else
        setItem(row - 1, column, new QTableWidgetItem(text));
}

void StringGrid::clearColumns()
{
    // Texts go but the row and column counts stay; takeItem() hands over ownership, hence the
    // delete.
    for (int c = 0; c < columnCount(); ++c) {
        horizontalHeaderItem(c)->setText(QString());
        for (int r = 0; r < rowCount(); ++r)
            delete takeItem(r, c);
    }
}
