#include "DataEdit.h"

#include "Field.h"
#include "StandardError.h"

#include <QMouseEvent>

DataEdit::DataEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    m_link.setWriter([this](Field &field) { field.setAsString(text()); });
    connect(this, &QLineEdit::textEdited, this, &DataEdit::userEdited);
}

void DataEdit::showField(Field *field)
{
    setText(field ? field->displayText(false) : QString());
}

void DataEdit::userEdited()
{
    bool editing = false;
    guarded([&] { editing = m_link.edit(); });
    if (!editing) {
        // Nothing to change: the edit keeps showing what the dataset holds.
        m_link.load();
        return;
    }
    m_link.setModified(true);
    Q_EMIT userChanged();
}

void DataEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        bool editing = false;
        guarded([&] { editing = m_link.edit(); });
        if (editing)
            Q_EMIT userChanged();
    }
    QLineEdit::mousePressEvent(event);
}
