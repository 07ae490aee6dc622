#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

class DataSource;
class Dataset;

// The rows of a data source's dataset as a read-only table: one row per visible
// row of the dataset, in its order, and one column per field name given (a name
// the dataset lacks makes an empty column). The row count is taken at each reset
// of the dataset, so the model stays consistent between two notifications.
class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataGridModel(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    // The dataset, open or not; nullptr when there is none.
    Dataset *dataset() const;

    void setColumns(const QStringList &fields, const QStringList &titles);
    QString columnField(int column) const { return m_fields.value(column); }
    QString columnTitle(int column) const { return m_titles.value(column); }

    // A background for a row (the dataset's store row), for lists that paint
    // their rows; an invalid QVariant leaves the row as the style paints it.
    using RowBackground = std::function<QVariant(const Dataset &dataset, int row)>;
    void setRowBackground(RowBackground background);
    // The text a cell shows, from the dataset's text of the field in that row;
    // a field's own display handler reads only the current row, so a list that
    // shortens or rewrites a column for every row says so here.
    using CellText = std::function<QString(const Dataset &dataset, int row, int field, const QString &text)>;
    void setCellText(CellText cellText);

    // The row titles mark the dataset's current row with an arrow.
    void setRowIndicator(bool on);
    static QString currentRowMark() { return QStringLiteral("\u25B6"); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void resetFromDataset();
    void resolveFields();
    void fieldChanged(int field);
    void currentRowChanged();
    void markCurrentRow();

    QPointer<DataSource> m_source;
    QStringList m_fields;
    QStringList m_titles;
    QList<int> m_fieldIndex;
    int m_rows = 0;
    bool m_rowIndicator = false;
    int m_markedRow = -1; // the row whose title shows the arrow
    RowBackground m_rowBackground;
    CellText m_cellText;
};
