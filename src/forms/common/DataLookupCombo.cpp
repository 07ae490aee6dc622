/*
 * Ties a drop-down list to a key column: the field's value selects the item with that key, and the
 * key of a chosen item is written back at once. Choosing and clearing both ask the link for edit
 * state first, and emit their signals only when the write went through.
 */
#include "DataLookupCombo.h"

#include "DataSource.h"
#include "Dataset.h"
#include "Field.h"
#include "StandardError.h"

#include <QKeyEvent>

DataLookupCombo::DataLookupCombo(QWidget *parent) : ListCombo(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    // activated() comes only from the user, not from setCurrentIndex(), so showing a field does
    // not write it back.
    connect(this, &QComboBox::activated, this, &DataLookupCombo::choose);
}

void DataLookupCombo::showField(Field *field)
{
    // A missing or null field gives -1, which leaves the combo with no current item.
    const int item = field && !field->isNull() ? itemOfKey(field->asString()) : -1;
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
            list->locate(keyField(), key);
        done = true;
    });
    // The combo already shows the new item when activated() arrives, so a refused choice reloads
    // the field to bring the old one back.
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
    // A blank is part of the name being typed ("San Giovanni Rotondo"), not
    // the key that opens the list: it goes to the search of the typed name.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !isEditable()) {
        // QComboBox opens its list on Key_Space; under an unknown key only the event's text
        // counts, and that feeds the search.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(" "));
        QComboBox::keyPressEvent(&typed);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
