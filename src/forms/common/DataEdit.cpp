#include "DataEdit.h"

#include "Field.h"

#include <QMouseEvent>

namespace {

// QLineEdit's own default, which is no limit a user reaches.
constexpr int unlimited = 32767;

} // namespace

DataEdit::DataEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    m_link.setWriter([this](Field &field) { field.setAsString(text()); });
    connect(this, &QLineEdit::textEdited, this, &DataEdit::userEdited);
}

void DataEdit::showField(Field *field)
{
    // Typing stops at what the column holds.
    setMaxLength(field && field->maxLength() > 0 ? field->maxLength() : unlimited);
    setText(field ? field->displayText(false) : QString());
}

void DataEdit::userEdited()
{
    if (m_link.userTyped())
        Q_EMIT userChanged();
}

void DataEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_link.userPressedRight())
        Q_EMIT userChanged();
    QLineEdit::mousePressEvent(event);
}
