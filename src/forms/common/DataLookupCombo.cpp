#include "DataLookupCombo.h"

#include "DataSource.h"
#include "Dataset.h"
#include "Field.h"
#include "FullHeightDelegate.h"
#include "StandardError.h"

#include <QKeyEvent>

DataLookupCombo::DataLookupCombo(QWidget *parent) : QComboBox(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    connect(this, &QComboBox::activated, this, &DataLookupCombo::choose);
    // The list's items hold their accented capitals whatever the style.
    FullHeightDelegate::install(view());
}

void DataLookupCombo::setListSource(DataSource *source)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (m_listSource) {
        connect(m_listSource, &DataSource::datasetChanged, this, &DataLookupCombo::rebuildList);
        connect(m_listSource, &DataSource::rowsReset, this, &DataLookupCombo::rebuildList);
        connect(m_listSource, &DataSource::fieldChanged, this, &DataLookupCombo::listFieldChanged);
        connect(m_listSource, &DataSource::stateChanged, this, &DataLookupCombo::listStateChanged);
    }
    rebuildList();
}

void DataLookupCombo::setItems(const QStringList &items)
{
    m_items = items;
    rebuildList();
}

void DataLookupCombo::setKeyField(const QString &name)
{
    m_keyField = name;
    rebuildList();
}

void DataLookupCombo::setListField(const QString &name)
{
    m_listField = name;
    rebuildList();
}

Dataset *DataLookupCombo::listDataset() const
{
    Dataset *d = m_listSource ? m_listSource->dataset() : nullptr;
    return d && d->active() ? d : nullptr;
}

void DataLookupCombo::rebuildList()
{
    clear();
    m_itemOfKey.clear();
    for (const QString &item : m_items) {
        addItem(item, item);
        m_itemOfKey.insert(item, count() - 1);
    }
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *shown = list ? list->findField(m_listField) : nullptr;
    if (key && shown) {
        for (int position = 0; position < list->recordCount(); ++position) {
            const int row = list->rowAt(position);
            const QString keyText = list->textAt(row, key->index());
            addItem(list->textAt(row, shown->index()), list->valueAt(row, key->index()));
            m_itemOfKey.insert(keyText, count() - 1);
        }
    }
    showField(m_link.field());
}

void DataLookupCombo::listFieldChanged(int index)
{
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *shown = list ? list->findField(m_listField) : nullptr;
    if ((key && key->index() == index) || (shown && shown->index() == index))
        rebuildList();
}

void DataLookupCombo::listStateChanged()
{
    // A row of the list stored (its new key, its new text) shows in the list.
    Dataset *list = listDataset();
    if (!list || list->state() == Dataset::State::Browse)
        rebuildList();
}

void DataLookupCombo::showField(Field *field)
{
    const int item = field && !field->isNull() ? m_itemOfKey.value(field->asString(), -1) : -1;
    setCurrentIndex(item);
}

void DataLookupCombo::choose(int index)
{
    bool done = false;
    guarded([&] {
        const QVariant key = itemData(index);
        if (index < 0 || !m_link.edit())
            return;
        m_link.field()->setValue(key);
        if (Dataset *list = listDataset())
            list->locate(m_keyField, key);
        done = true;
    });
    if (!done) {
        m_link.load();
        return;
    }
    Q_EMIT userChanged();
    Q_EMIT chosen();
}

void DataLookupCombo::clearColumn()
{
    bool done = false;
    guarded([&] {
        if (!m_link.edit())
            return;
        m_link.field()->clear();
        done = true;
    });
    if (!done)
        return;
    Q_EMIT userChanged();
    Q_EMIT cleared();
}

void DataLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (m_clearsOnDelete && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        clearColumn();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DataLookupCombo::wheelEvent(QWheelEvent *event)
{
    // Scrolling over a lookup the user is not working in changes nothing.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
