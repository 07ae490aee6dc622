#pragma once

#include "DataSource.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>

class Dataset;
class ListComboModel;

// A drop-down listing the list field of every row of a data source (or a fixed
// list of texts that are their own keys), each item holding its row's key. Its
// items are read from the dataset as the list shows them (ListComboModel), so a
// list of every person costs nothing per person. It follows the source: a
// requery, a filter, a row stored or renamed make its items again, and then the
// drop-down shows its choice again (listRebuilt). Typing over the open list or
// the closed box goes to the first item beginning with what was typed.
// Scrolling over it changes nothing unless the user is working in it.
class ListCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ListCombo(QWidget *parent = nullptr);

    void setListSource(DataSource *source);
    DataSource *listSource() const { return m_listSource; }
    void setKeyField(const QString &name);
    void setListField(const QString &name);
    // A fixed list in place of the list source: each item's text is also its key.
    void setItems(const QStringList &items);

    // What the drop-down shows; empty when it shows no item.
    QString text() const { return currentText(); }

protected:
    // The list's dataset when it is open; nullptr otherwise.
    Dataset *listDataset() const;
    QString keyField() const { return m_keyField; }
    // The item holding the key written as text; -1 when none does.
    int itemOfKey(const QString &keyText) const;
    // The items were made again: the drop-down shows its choice again.
    virtual void listRebuilt() = 0;

    void wheelEvent(QWheelEvent *event) override;

private:
    void rebuildList();
    void followLength();
    void listFieldChanged(int index);
    void listStateChanged();

    ListComboModel *m_model;
    QPointer<DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    QStringList m_items;
    // The style that opens a long list as a scrolling list of a few lines (set
    // while the list is long); nullptr while the list is short.
    QPointer<QStyle> m_longListStyle;
};
