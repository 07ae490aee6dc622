/*
 * Presents a data source's dataset as a table model, keeping only the row count, the marked row
 * and the field indexes, and reading cell texts from the dataset on demand. Structural changes go
 * through a full reset, which takes these values afresh; field and state changes only announce the
 * cells of the current row. Optional handlers can replace a cell's text or give a row its
 * background.
 */
#include "DataGridModel.h"

#include "DataSource.h"
#include "Dataset.h"
#include "Field.h"

#include <QFont>

DataGridModel::DataGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void DataGridModel::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &DataSource::datasetChanged, this, &DataGridModel::resetFromDataset);
        connect(m_source, &DataSource::rowsReset, this, &DataGridModel::resetFromDataset);
        connect(m_source, &DataSource::fieldChanged, this, &DataGridModel::fieldChanged);
        // A post or a cancel may change the current row's values (a new key, the
        // values read back) without a reset.
        connect(m_source, &DataSource::stateChanged, this, &DataGridModel::currentRowChanged);
        connect(m_source, &DataSource::currentChanged, this, &DataGridModel::markCurrentRow);
    }
    resetFromDataset();
}

Dataset *DataGridModel::dataset() const
{
    // The source is held by a QPointer, so a destroyed one reads as null and the model then has no
    // dataset.
    return m_source ? m_source->dataset() : nullptr;
}

void DataGridModel::setColumns(const QStringList &fields, const QStringList &titles)
{
    beginResetModel();
    m_fields = fields;
    m_titles = titles;
    // Titles are matched to the fields in number: fields A, B, C with the single title X give X,
    // B, C, and surplus titles are cut off below.
    while (m_titles.size() < m_fields.size())
        m_titles.append(m_fields.at(m_titles.size()));
    m_titles = m_titles.mid(0, m_fields.size());
    resolveFields();
    endResetModel();
}

void DataGridModel::setRowBackground(RowBackground background)
{
    m_rowBackground = std::move(background);
    // With no rows or no columns there is no valid corner cell to name, so nothing is announced.
    if (m_rows > 0 && !m_fields.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_fields.size()) - 1), {Qt::BackgroundRole});
}

void DataGridModel::setCellText(CellText cellText)
{
    m_cellText = std::move(cellText);
    if (m_rows > 0 && !m_fields.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_fields.size()) - 1), {Qt::DisplayRole});
}

void DataGridModel::setRowIndicator(bool on)
{
    m_rowIndicator = on;
    markCurrentRow();
}

void DataGridModel::resetFromDataset()
{
    beginResetModel();
    const Dataset *d = dataset();
    m_rows = d && d->active() ? d->recordCount() : 0;
    // The reset redraws the row titles too, so the mark is set directly, without a header
    // notification.
    m_markedRow = d && d->active() ? d->recNo() : -1;
    resolveFields();
    endResetModel();
}

void DataGridModel::resolveFields()
{
    m_fieldIndex.clear();
    const Dataset *d = dataset();
    for (const QString &name : std::as_const(m_fields)) {
        const Field *f = d && d->active() ? d->findField(name) : nullptr;
        // Fields are looked up by name once per reset and kept by index; -1 stands for a name not
        // found or a closed dataset, and data() shows such a column empty.
        m_fieldIndex.append(f ? f->index() : -1);
    }
}

void DataGridModel::fieldChanged(int field)
{
    const Dataset *d = dataset();
    const int position = d ? d->recNo() : -1;
    // The dataset may already stand on a row this model has not counted yet; naming it would give
    // views an index outside the table.
    if (position < 0 || position >= m_rows)
        return;
    // The same field may fill several columns, so the search does not stop at the first match.
    for (int column = 0; column < m_fieldIndex.size(); ++column)
        if (m_fieldIndex.at(column) == field)
            Q_EMIT dataChanged(index(position, column), index(position, column), {Qt::DisplayRole});
}

void DataGridModel::markCurrentRow()
{
    const Dataset *d = dataset();
    const int position = d ? d->recNo() : -1;
    // With the indicator off the mark is left behind; setRowIndicator() calls this again after
    // switching it on, which catches up.
    if (!m_rowIndicator || position == m_markedRow)
        return;
    const int before = m_markedRow;
    m_markedRow = position;
    // Both titles are announced, the one losing the arrow and the one gaining it. Either may be -1
    // or past the last row, hence the check.
    for (int row : {before, position})
        if (row >= 0 && row < m_rows)
            Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

void DataGridModel::currentRowChanged()
{
    const Dataset *d = dataset();
    const int position = d ? d->recNo() : -1;
    // Done before the check below, so the arrow also leaves its old row when the dataset has no
    // current row.
    markCurrentRow();
    if (position < 0 || position >= m_rows || m_fields.isEmpty())
        return;
    // No roles are named, so views refresh everything, including a background that depends on the
    // changed values.
    Q_EMIT dataChanged(index(position, 0), index(position, int(m_fields.size()) - 1));
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    const Dataset *d = dataset();
    if (!d || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // The view counts visible rows; rowAt() turns that position into the store row which textAt()
    // and both handlers expect. A negative answer leaves the cell empty.
    const int row = d->rowAt(index.row());
    const int field = m_fieldIndex.value(index.column(), -1);
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        if (field < 0)
            return QString();
        const QString text = d->textAt(row, field);
        return m_cellText ? m_cellText(*d, row, field, text) : text;
    }
    case Qt::BackgroundRole: return m_rowBackground ? m_rowBackground(*d, row) : QVariant();
    default: return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row titles stay blank except for the arrow; without this the base class would number the
    // rows.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && m_rowIndicator && section == m_markedRow ? currentRowMark() : QVariant();
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_titles.at(section);
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
