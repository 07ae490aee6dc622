#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <vector>

class Dataset;

// The items of a drop-down read from its dataset as the view asks for them: a
// fixed list of texts (each its own key) first, then one item per visible row
// of the list dataset, showing its list column and holding its key column as
// Qt::UserRole. Nothing is made per row: a list of 100,000 persons costs the
// numbers of its visible rows, and making it again (a requery, a filter, a row
// stored) costs no more than that. The key of each item is looked up through a
// table made on the first lookup after the items were made again.
class ListComboModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ListComboModel(QObject *parent = nullptr);

    // The items made again from these: 'list' may be nullptr (the fixed texts
    // alone); 'keyField' and 'listField' are indexes of its fields.
    void rebuild(const QStringList &fixed, Dataset *list, int keyField, int listField);

    // The item holding the key written as text; -1 when none does.
    int itemOfKey(const QString &keyText) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fixed;
    QPointer<Dataset> m_list;
    int m_keyField = -1;
    int m_listField = -1;
    // The store row of each item after the fixed texts, as the dataset showed them.
    std::vector<int> m_rows;
    mutable QHash<QString, int> m_itemOfKey;
    mutable bool m_keysMade = false;
};
