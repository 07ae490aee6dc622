/*
 * Edits a field as plain text and keeps typing and pasting within the column's length. Text set by
 * a load is marked with m_loading, so that other changes alone reach the link as typing; the
 * link's writer stores the whole text. Keys and inserted data are measured by the same room().
 */
#include "DataMemo.h"

#include "DataEdit.h"
#include "Field.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>

DataMemo::DataMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    m_link.setWriter([this](Field &field) { field.setAsString(toPlainText()); });
    connect(this, &QPlainTextEdit::textChanged, this, &DataMemo::textChangedByAnyone);
}

void DataMemo::showField(Field *field)
{
    const QString shown = field ? field->asString() : QString();
    // Reloading the same text keeps the notice as given; a different text allows it again.
    if (shown != toPlainText())
        m_toldTooLong = false;
    // setPlainText() emits textChanged(), which must not pass for the user's typing.
    m_loading = true;
    setPlainText(shown);
    m_loading = false;
}

int DataMemo::maxLength() const
{
    const Field *bound = field();
    return bound && bound->maxLength() > 0 && !isReadOnly() ? bound->maxLength() : 0;
}

int DataMemo::room() const
{
    // With a limit of 100 and 98 characters of which 5 are selected, 100 - (98 - 5) leaves 7. The
    // result is negative when the text is already over the limit.
    return maxLength() - int(toPlainText().size() - textCursor().selectedText().size());
}

void DataMemo::tellTooLong()
{
    if (m_toldTooLong)
        return;
    m_toldTooLong = true;
    tellTextTooLong(accessibleName().isEmpty() ? dataField() : accessibleName(), maxLength());
}

void DataMemo::keyPressEvent(QKeyEvent *event)
{
    // Keys that add no character, such as Backspace and the arrows, must still work in a full
    // memo. Enter is named because its text is not printable although it adds a line.
    const bool typed = !event->text().isEmpty() && !event->matches(QKeySequence::Paste)
                       && (event->text().at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && maxLength() > 0 && room() < int(event->text().size())) {
        tellTooLong();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DataMemo::insertFromMimeData(const QMimeData *source)
{
    if (maxLength() == 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    // The floor of 0 matters: left() with a negative count would return the whole text.
    const int fits = qMax(0, room());
    if (text.size() <= fits) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(text.left(fits));
    setTextCursor(cursor);
    ensureCursorVisible();
    tellTooLong();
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
