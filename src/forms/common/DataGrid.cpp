/*
 * Shows a dataset as a grid of whole rows and keeps the view's current row and the dataset's in
 * step. Dataset moves arrive in followDataset(), user moves in viewRowChanged(), and the flags
 * m_following and m_moving keep each from setting off the other. Columns live in m_columns in the
 * header's logical order; each model reset lays the header out from that list, and a dragged
 * column is taken into it by rebuilding the list. Widths are stored unscaled and converted to the
 * current font for display.
 */
#include "DataGrid.h"

#include "DataGridModel.h"
#include "DataSource.h"
#include "Dataset.h"
#include "FullHeightDelegate.h"
#include "GridLayout.h"
#include "StandardError.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_model(new DataGridModel(this)), m_popup(new QMenu(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    fitRowsToFont();
    QHeaderView *titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setSectionsMovable(true);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    connect(titles, &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(titles, &QHeaderView::sectionResized, this, &DataGrid::sectionResized);
    connect(titles, &QHeaderView::sectionMoved, this, &DataGrid::sectionMoved);
    // Slots run in the order they were connected: the header is put straight first, and
    // followDataset() then picks its column from it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::followDataset);
    // The view gets a new selection model with each setModel(), so these connections must come
    // after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::viewRowChanged);
    // A selection change made while followDataset() runs is the grid's own; one at another time
    // counts as the user's choice.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { m_userChose = !m_following; });
}

void DataGrid::setDataSource(DataSource *source)
{
    // Without this the old source would go on moving this grid's current row.
    if (DataSource *old = dataSource())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataSource(source);
    if (source)
        connect(source, &DataSource::currentChanged, this, &DataGrid::followDataset);
    followDataset();
}

DataSource *DataGrid::dataSource() const
{
    return m_model->dataSource();
}

Dataset *DataGrid::dataset() const
{
    return m_model->dataset();
}

void DataGrid::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    QStringList fields, titles;
    for (const Column &c : columns) {
        fields.append(c.field);
        titles.append(c.title);
    }
    m_model->setColumns(fields, titles);
}

// Read through the header, so a drag shows here before m_columns is rebuilt: with A, B, C and C
// dragged to the front, m_columns is still A, B, C while this gives C, A, B.
QList<DataGrid::Column> DataGrid::columns() const
{
    QList<Column> shown;
    for (int k = 0; k < columnCount(); ++k)
        shown.append({columnField(k), columnTitle(k), columnPixels(k)});
    return shown;
}

void DataGrid::removeColumn(int k)
{
    QList<Column> shown = columns();
    if (k < 0 || k >= shown.size())
        return;
    shown.removeAt(k);
    setColumns(shown);
}

int DataGrid::focusedColumn() const
{
    const QModelIndex current = currentIndex();
    // The index holds the logical column; callers count in display order.
    return current.isValid() ? horizontalHeader()->visualIndex(current.column()) : 0;
}

int DataGrid::logical(int k) const
{
    const int index = horizontalHeader()->logicalIndex(k);
    // The header answers -1 for a place it has no section for; k is then used as it is, and the
    // lookups in m_columns fall back to an empty column if it is out of range.
    return index < 0 ? k : index;
}

int DataGrid::columnCount() const
{
    return int(m_columns.size());
}

QString DataGrid::columnField(int k) const
{
    return m_columns.value(logical(k)).field;
}

QString DataGrid::columnTitle(int k) const
{
    return m_columns.value(logical(k)).title;
}

int DataGrid::columnPixels(int k) const
{
    // Out of range this gives the default column's width, 64, not 0.
    return m_columns.value(logical(k)).width;
}

void DataGrid::clearColumns()
{
    setColumns({});
}

void DataGrid::addColumn(const QString &field, const QString &title, int width)
{
    QList<Column> shown = columns();
    shown.append({field, title, width});
    setColumns(shown);
}

void DataGrid::setRowIndicator(bool on)
{
    QHeaderView *rows = verticalHeader();
    rows->setVisible(on);
    rows->setHighlightSections(on);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultAlignment(Qt::AlignCenter);
    if (on)
        rows->setFixedWidth(fontMetrics().height() + 6);
    m_model->setRowIndicator(on);
}

QList<int> DataGrid::selectedPositions() const
{
    QList<int> positions;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        positions.append(index.row());
    // The selection model promises no row order, so the positions are sorted here.
    std::sort(positions.begin(), positions.end());
    return positions;
}

QList<int> DataGrid::chosenPositions() const
{
    return m_userChose ? selectedPositions() : QList<int>();
}

void DataGrid::applyColumns()
{
    // The list is in display order: the header shows its sections unmoved, each
    // as wide as its column says.
    QHeaderView *titles = horizontalHeader();
    // Moving and resizing sections raises the same signals as the user's drags. The flag makes
    // both handlers ignore them; otherwise a column widened to fit its title would overwrite its
    // stored width.
    m_applying = true;
    QFont titleFont = titles->font();
    titleFont.setBold(true);
    const QFontMetrics bold(titleFont);
    for (int column = 0; column < m_columns.size(); ++column) {
        // Going from left to right, the places before this one are already settled and moving a
        // section into it leaves them alone.
        if (titles->visualIndex(column) != column)
            titles->moveSection(titles->visualIndex(column), column);
        // Never narrower than its title (in bold), which says what the column is.
        const int title = bold.horizontalAdvance(m_columns.at(column).title) + 12;
        titles->resizeSection(column, std::max(shownWidth(m_columns.at(column).width), title));
    }
    m_applying = false;
}

namespace {

// The average character width of the font the widths were measured on.
constexpr double measuredCharWidth = 5.0;

// An average character width of 7 gives 7 / 5 = 1.4, so a stored width of 64 shows as 90 pixels;
// an average of 4 would give 0.8 and is raised to 1.
double widthScale(const QFontMetrics &metrics)
{
    return std::max(1.0, metrics.averageCharWidth() / measuredCharWidth);
}

} // namespace

int DataGrid::shownWidth(int width) const
{
    return qRound(width * widthScale(fontMetrics()));
}

void DataGrid::sectionResized(int logical, int, int newSize)
{
    // The reverse of shownWidth(): 90 pixels at a scale of 1.4 are stored as 64, so the list stays
    // independent of the font.
    if (!m_applying && logical >= 0 && logical < m_columns.size())
        m_columns[logical].width = qRound(newSize / widthScale(fontMetrics()));
}

void DataGrid::sectionMoved()
{
    if (m_applying)
        return;
    // The list takes the new order once the header has finished moving the
    // section: rebuilding the columns inside its own notification is not safe.
    QMetaObject::invokeMethod(this, &DataGrid::takeDisplayOrder, Qt::QueuedConnection);
}

void DataGrid::takeDisplayOrder()
{
    // columns() reads the order from the moved header; setColumns() resets the model, whereupon
    // applyColumns() moves the sections back so that logical and display order agree again.
    setColumns(columns());
}

void DataGrid::followDataset()
{
    // While the user's move is being passed on, the dataset's answer must not come back here:
    // ClearAndSelect would reduce a selection of several rows to one.
    if (m_moving)
        return;
    const Dataset *d = dataset();
    m_following = true;
    // The model's row count dates from its last reset, so the dataset's position can lie beyond it
    // for a moment; no row is marked then.
    if (!d || !d->active() || d->recNo() < 0 || d->recNo() >= m_model->rowCount() || m_columns.isEmpty()) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else {
        // Keeps the cell's column when the row changes, or starts at the first column shown.
        const int column = currentIndex().isValid() ? currentIndex().column() : logical(0);
        const QModelIndex target = m_model->index(d->recNo(), column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    m_following = false;
}

void DataGrid::viewRowChanged(const QModelIndex &current)
{
    Dataset *d = dataset();
    // Stops here when the grid itself set the row or the dataset is already on it.
    if (m_following || !current.isValid() || !d || !d->active() || current.row() == d->recNo())
        return;
    m_moving = true;
    guarded([&] { d->moveTo(current.row()); });
    m_moving = false;
    // A move the dataset refused (a pending row it could not store) puts the
    // view back on the dataset's row.
    if (d->recNo() != current.row())
        followDataset();
}

void DataGrid::titleClicked(int logical)
{
    const QString field = m_columns.value(logical).field;
    // Sent even when sorting is off, so a window can handle title clicks itself.
    Q_EMIT titleClick(field);
    Dataset *d = dataset();
    if (!m_sortsOnTitleClick || !d || !d->active() || field.isEmpty())
        return;
    guarded([&] { d->setSort(sortAfterTitleClick(d->sort(), field)); });
}

void DataGrid::fitRowsToFont()
{
    // A row holds its text whole, a margin above and below, and the grid line.
    verticalHeader()->setDefaultSectionSize(FullHeightDelegate::textHeight(fontMetrics()) + 2 * FullHeightDelegate::margin + 1);
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

void DataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popup->isEmpty())
        return QTableView::contextMenuEvent(event);
    m_popup->exec(event->globalPos());
}
