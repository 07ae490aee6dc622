#pragma once

#include "DataSource.h"
#include "FieldDataLink.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>

class DataSource;
class Dataset;
class Field;

// A drop-down list bound to a key column: it lists the list field of every row
// of the list dataset (or a fixed list of texts that are their own keys) and shows the row whose key field equals the bound
// column's value (no text when none does). A choice puts the bound dataset into
// edit state, writes the chosen key into the column at once and makes the
// chosen row the list dataset's current row. When the window asks for it,
// Backspace or Delete clears the bound column (null).
class DataLookupCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DataLookupCombo(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

    void setListSource(DataSource *source);
    DataSource *listSource() const { return m_listSource; }
    void setKeyField(const QString &name);
    void setListField(const QString &name);
    void setClearsOnDelete(bool on) { m_clearsOnDelete = on; }
    // A fixed list in place of the list source: each item's text is also the
    // key stored in the bound column.
    void setItems(const QStringList &items);

    // What the lookup shows; empty when the column matches no row of the list.
    QString text() const { return currentText(); }

Q_SIGNALS:
    // A choice or a clearing by the user.
    void userChanged();
    void chosen();
    void cleared();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    Dataset *listDataset() const;
    void rebuildList();
    void listFieldChanged(int index);
    void listStateChanged();
    void showField(Field *field);
    void choose(int index);
    void clearColumn();

    FieldDataLink m_link;
    QPointer<DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    QStringList m_items;
    bool m_clearsOnDelete = false;
    // The item of each key, by the key's text.
    QHash<QString, int> m_itemOfKey;
};
