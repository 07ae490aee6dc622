#pragma once

#include "GridColumns.h"

#include <QList>
#include <QTableView>

class DataGridModel;
class DataSource;
class Dataset;
class QMenu;

// The read-only grid over a data source: whole rows selected (several with Ctrl
// and Shift), titles in bold, its current row always the dataset's current row
// and the other way round. Its columns (field, title, width) are a list the
// layout helpers read and rebuild; a column the user drags to another place
// takes that place in the list.
class DataGrid : public QTableView, public GridColumns
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
        int width = 64;

        bool operator==(const Column &other) const
        {
            return field == other.field && title == other.title && width == other.width;
        }
    };

    explicit DataGrid(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    Dataset *dataset() const;
    DataGridModel *gridModel() const { return m_model; }

    // The columns in display order.
    void setColumns(const QList<Column> &columns);
    QList<Column> columns() const;
    void removeColumn(int k);
    // The column of the current cell, in display order; 0 when there is none.
    int focusedColumn() const;

    int columnCount() const override;
    QString columnField(int k) const override;
    QString columnTitle(int k) const override;
    int columnPixels(int k) const override;
    // A column's width on screen: the widths of the lists (and of the layouts
    // saved) are those of the narrower font they were first measured on,
    // scaled by this font's average character width; never narrower.
    int shownWidth(int width) const;
    void clearColumns() override;
    void addColumn(const QString &field, const QString &title, int width) override;

    // The menu a right click opens; empty (and not shown) until a window fills it.
    QMenu *popupMenu() const { return m_popup; }
    // A click on a title sorts the dataset by that column, alternating ascending
    // and descending.
    void setSortsOnTitleClick(bool on) { m_sortsOnTitleClick = on; }
    // A narrow column of row titles before the data: the current row marked
    // with an arrow, the selected rows' titles highlighted.
    void setRowIndicator(bool on);
    // The positions of the selected rows among the dataset's visible rows, in order.
    QList<int> selectedPositions() const;
    // The rows the user selected (a click, a key, "Seleziona tutti"); empty
    // while the only row marked is the current one the grid follows.
    QList<int> chosenPositions() const;

Q_SIGNALS:
    void dblClick();
    void titleClick(const QString &field);

protected:
    void changeEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Rows as tall as the grid's font needs, accented capitals included.
    void fitRowsToFont();
    void applyColumns();
    void followDataset();
    void viewRowChanged(const QModelIndex &current);
    void titleClicked(int logical);
    void sectionResized(int logical, int oldSize, int newSize);
    void sectionMoved();
    void takeDisplayOrder();
    int logical(int k) const;

    DataGridModel *m_model;
    QMenu *m_popup;
    QList<Column> m_columns;
    bool m_sortsOnTitleClick = false;
    bool m_applying = false;
    bool m_following = false;
    bool m_moving = false;
    bool m_userChose = false; // the selection is the user's, not the row followed
};
