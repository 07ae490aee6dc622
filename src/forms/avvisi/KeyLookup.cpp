/*
 * Keeps two things in step: m_key, the key last chosen or set, and the item on show, which
 * keyValue() reads. listRebuilt() applies m_key again, so a row that leaves the list and comes
 * back is shown once more.
 */
#include "KeyLookup.h"

#include "Dataset.h"
#include "StandardError.h"

#include <QKeyEvent>

KeyLookup::KeyLookup(DataSource *list, const QString &keyField, const QString &listField, QWidget *parent) : ListCombo(parent)
{
    // activated comes from the user alone, so setKeyValue() does not emit chosen().
    connect(this, &QComboBox::activated, this, &KeyLookup::choose);
    setKeyField(keyField);
    setListField(listField);
    setListSource(list);
}

qint64 KeyLookup::keyValue() const
{
    return currentIndex() < 0 ? -1 : currentData().toLongLong();
}

void KeyLookup::setKeyValue(qint64 key)
{
    m_key = key;
    setCurrentIndex(key < 0 ? -1 : itemOfKey(QString::number(key)));
}

void KeyLookup::choose(int index)
{
    if (index < 0)
        return;
    m_key = itemData(index).toLongLong();
    // The list moves before chosen() goes out, so a receiver can read the chosen row's fields.
    guarded([&] {
        if (Dataset *list = listDataset())
            list->locate(keyField(), itemData(index));
    });
    Q_EMIT chosen();
}

void KeyLookup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        setKeyValue(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
