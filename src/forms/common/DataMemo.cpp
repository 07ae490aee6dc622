#include "DataMemo.h"

#include "Field.h"

#include <QMouseEvent>

DataMemo::DataMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    m_link.setWriter([this](Field &field) { field.setAsString(toPlainText()); });
    connect(this, &QPlainTextEdit::textChanged, this, &DataMemo::textChangedByAnyone);
}

void DataMemo::showField(Field *field)
{
    m_loading = true;
    setPlainText(field ? field->asString() : QString());
    m_loading = false;
}

void DataMemo::textChangedByAnyone()
{
    if (m_loading)
        return;
    if (m_link.userTyped())
        Q_EMIT userChanged();
}

void DataMemo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_link.userPressedRight())
        Q_EMIT userChanged();
    QPlainTextEdit::mousePressEvent(event);
}
