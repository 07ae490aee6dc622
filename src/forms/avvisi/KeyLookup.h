#pragma once

#include <QComboBox>
#include <QPointer>

class DataSource;
class Dataset;

// A drop-down over the rows of a data source that is bound to no column: it
// holds the key of the row the user chose, -1 while none is chosen. A choice
// makes the chosen row the list's current row; Backspace or Delete empty it
// again. The list follows the rows of the source (a requery, a filter).
class KeyLookup : public QComboBox
{
    Q_OBJECT

public:
    KeyLookup(DataSource *list, const QString &keyField, const QString &listField, QWidget *parent = nullptr);

    // The key of the row shown; -1 when none is.
    qint64 keyValue() const;
    // Shows the row of this key; a key no row has (-1) empties the drop-down.
    void setKeyValue(qint64 key);
    // What the drop-down shows; empty when it is empty.
    QString text() const { return currentText(); }

Q_SIGNALS:
    // The user chose a row.
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    Dataset *listDataset() const;
    void rebuildList();
    void listFieldChanged(int index);
    void listStateChanged();
    void choose(int index);

    QPointer<DataSource> m_list;
    QString m_keyField;
    QString m_listField;
};
