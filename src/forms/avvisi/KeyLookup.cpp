#include "KeyLookup.h"

#include "DataSource.h"
#include "Dataset.h"
#include "FullHeightDelegate.h"
#include "StandardError.h"

#include <QKeyEvent>

KeyLookup::KeyLookup(DataSource *list, const QString &keyField, const QString &listField, QWidget *parent)
    : QComboBox(parent), m_list(list), m_keyField(keyField), m_listField(listField)
{
    // The list's items hold their accented capitals whatever the style.
    FullHeightDelegate::install(view());
    connect(this, &QComboBox::activated, this, &KeyLookup::choose);
    if (m_list) {
        connect(m_list, &DataSource::datasetChanged, this, &KeyLookup::rebuildList);
        connect(m_list, &DataSource::rowsReset, this, &KeyLookup::rebuildList);
        connect(m_list, &DataSource::fieldChanged, this, &KeyLookup::listFieldChanged);
        connect(m_list, &DataSource::stateChanged, this, &KeyLookup::listStateChanged);
    }
    rebuildList();
}

Dataset *KeyLookup::listDataset() const
{
    Dataset *d = m_list ? m_list->dataset() : nullptr;
    return d && d->active() ? d : nullptr;
}

qint64 KeyLookup::keyValue() const
{
    return currentIndex() < 0 ? -1 : currentData().toLongLong();
}

void KeyLookup::setKeyValue(qint64 key)
{
    setCurrentIndex(key < 0 ? -1 : findData(key));
}

void KeyLookup::rebuildList()
{
    // The row shown stays shown while it is still in the list.
    const qint64 shown = keyValue();
    clear();
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *name = list ? list->findField(m_listField) : nullptr;
    if (key && name) {
        for (int position = 0; position < list->recordCount(); ++position) {
            const int row = list->rowAt(position);
            addItem(list->textAt(row, name->index()), list->valueAt(row, key->index()).toLongLong());
        }
    }
    setKeyValue(shown);
}

void KeyLookup::listFieldChanged(int index)
{
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *name = list ? list->findField(m_listField) : nullptr;
    if ((key && key->index() == index) || (name && name->index() == index))
        rebuildList();
}

void KeyLookup::listStateChanged()
{
    // A row of the list stored (its new key, its new text) shows in the list.
    Dataset *list = listDataset();
    if (!list || list->state() == Dataset::State::Browse)
        rebuildList();
}

void KeyLookup::choose(int index)
{
    if (index < 0)
        return;
    guarded([&] {
        if (Dataset *list = listDataset())
            list->locate(m_keyField, itemData(index));
    });
    Q_EMIT chosen();
}

void KeyLookup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void KeyLookup::wheelEvent(QWheelEvent *event)
{
    // Scrolling over a drop-down the user is not working in changes nothing.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
