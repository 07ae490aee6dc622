/*
 * Presents fixed texts followed by dataset rows as one flat list. rebuild() notes only the row
 * numbers; data() reads texts and keys from the dataset when asked, and itemOfKey() fills its
 * lookup table on first use. All three share one numbering: the fixed texts come first, then the
 * rows.
 */
#include "ListComboModel.h"

#include "Dataset.h"

ListComboModel::ListComboModel(QObject *parent) : QAbstractListModel(parent) {}

void ListComboModel::rebuild(const QStringList &fixed, Dataset *list, int keyField, int listField)
{
    beginResetModel();
    m_fixed = fixed;
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    m_rows.clear();
    if (list && keyField >= 0 && listField >= 0) {
        m_rows.reserve(size_t(list->recordCount()));
        for (int position = 0; position < list->recordCount(); ++position)
            m_rows.push_back(list->rowAt(position));
    }
    // The table holds item numbers of the old list, so it is dropped inside the reset, before
    // views ask again.
    m_itemOfKey.clear();
    m_keysMade = false;
    endResetModel();
}

int ListComboModel::itemOfKey(const QString &keyText) const
{
    // insert() replaces an earlier entry: among equal keys the last item wins, and a row's key
    // wins over an equal fixed text. With 2 fixed texts, m_rows[3] is item 5.
    if (!m_keysMade) {
        m_itemOfKey.reserve(m_fixed.size() + qsizetype(m_rows.size()));
        for (int k = 0; k < m_fixed.size(); ++k)
            m_itemOfKey.insert(m_fixed[k], k);
        if (m_list)
            for (size_t k = 0; k < m_rows.size(); ++k)
                m_itemOfKey.insert(m_list->textAt(m_rows[k], m_keyField), m_fixed.size() + int(k));
        m_keysMade = true;
    }
    return m_itemOfKey.value(keyText, -1);
}

int ListComboModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The row numbers outlast a destroyed dataset, so they count only while it exists.
    return int(m_fixed.size()) + (m_list ? int(m_rows.size()) : 0);
}

QVariant ListComboModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole))
        return {};
    const int item = index.row();
    if (item < m_fixed.size())
        return m_fixed[item];
    const size_t k = size_t(item - m_fixed.size());
    // The items are made again at every change of the dataset's rows, which it
    // tells before a view can ask again.
    if (!m_list || k >= m_rows.size())
        return {};
    if (role == Qt::UserRole)
        return m_list->valueAt(m_rows[k], m_keyField);
    return m_list->textAt(m_rows[k], m_listField);
}
