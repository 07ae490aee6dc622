#include "ListCombo.h"

#include "DataSource.h"
#include "Dataset.h"
#include "Field.h"
#include "FullHeightDelegate.h"

#include <QStandardItemModel>
#include <QWheelEvent>

ListCombo::ListCombo(QWidget *parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // Its width is the one the form gives it: measuring thousands of items for a
    // size nobody asks for would slow every editor that holds one.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    // The list's items hold their accented capitals whatever the style.
    FullHeightDelegate::install(view());
}

void ListCombo::setListSource(DataSource *source)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (m_listSource) {
        connect(m_listSource, &DataSource::datasetChanged, this, &ListCombo::rebuildList);
        connect(m_listSource, &DataSource::rowsReset, this, &ListCombo::rebuildList);
        connect(m_listSource, &DataSource::fieldChanged, this, &ListCombo::listFieldChanged);
        connect(m_listSource, &DataSource::stateChanged, this, &ListCombo::listStateChanged);
    }
    rebuildList();
}

void ListCombo::setKeyField(const QString &name)
{
    m_keyField = name;
    rebuildList();
}

void ListCombo::setListField(const QString &name)
{
    m_listField = name;
    rebuildList();
}

void ListCombo::setItems(const QStringList &items)
{
    m_items = items;
    rebuildList();
}

Dataset *ListCombo::listDataset() const
{
    Dataset *d = m_listSource ? m_listSource->dataset() : nullptr;
    return d && d->active() ? d : nullptr;
}

// The items are made in one batch: the drop-down of a long list (the
// municipalities, past ones included) would otherwise be told of every row
// on its own.
void ListCombo::rebuildList()
{
    QList<QStandardItem *> items;
    m_itemOfKey.clear();
    const auto add = [&](const QString &text, const QVariant &key, const QString &keyText) {
        auto *item = new QStandardItem(text);
        item->setData(key, Qt::UserRole);
        m_itemOfKey.insert(keyText, int(items.size()));
        items.append(item);
    };
    for (const QString &item : std::as_const(m_items))
        add(item, item, item);
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *shown = list ? list->findField(m_listField) : nullptr;
    if (key && shown) {
        items.reserve(items.size() + list->recordCount());
        for (int position = 0; position < list->recordCount(); ++position) {
            const int row = list->rowAt(position);
            add(list->textAt(row, shown->index()), list->valueAt(row, key->index()), list->textAt(row, key->index()));
        }
    }
    clear();
    if (!items.isEmpty())
        m_model->invisibleRootItem()->appendRows(items);
    listRebuilt();
}

void ListCombo::listFieldChanged(int index)
{
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *shown = list ? list->findField(m_listField) : nullptr;
    if ((key && key->index() == index) || (shown && shown->index() == index))
        rebuildList();
}

void ListCombo::listStateChanged()
{
    // A row of the list stored (its new key, its new text) shows in the list.
    Dataset *list = listDataset();
    if (!list || list->state() == Dataset::State::Browse)
        rebuildList();
}

void ListCombo::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
