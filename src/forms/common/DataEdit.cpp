/*
 * Binds a line edit to a field through a data link and warns when typed or pasted text exceeds the
 * column. The link calls showField() to load and takes text() to write, while key and mouse events
 * are checked here before QLineEdit handles them.
 */
#include "DataEdit.h"

#include "Field.h"
#include "Messages.h"
#include "Platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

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
    const QString shown = field ? field->displayText(false) : QString();
    // Another record (or the same one read again) may be told again.
    if (shown != text())
        m_toldTooLong = false;
    // Setting the text in code does not raise textEdited, so loading a record never counts as a
    // user's change.
    setText(shown);
}

bool DataEdit::wouldOverflow(int added) const
{
    // Selected text is replaced, so it is taken off first: with a limit of 50, 48 characters of
    // which 3 are selected and 6 pasted, 48 - 3 + 6 = 51 overflows.
    return added > 0 && maxLength() < unlimited && !isReadOnly() && text().size() - selectedText().size() + added > maxLength();
}

void DataEdit::keyPressEvent(QKeyEvent *event)
{
    int added = 0;
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            added = int(clipboard->text().size());
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()
               && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        added = int(event->text().size());
    }
    // Measured before the base class acts, since afterwards the text is already cut to the limit
    // and the selection gone.
    const bool over = wouldOverflow(added);
    QLineEdit::keyPressEvent(event);
    if (over)
        tellTooLong();
}

void DataEdit::tellTooLong()
{
    if (m_toldTooLong)
        return;
    m_toldTooLong = true;
    const QString name = accessibleName().isEmpty() ? dataField() : accessibleName();
    Platform::messages().warning(
        QStringLiteral("Attenzione «%1» contiene al massimo %2 caratteri: quelli in più non vengono scritti.")
            .arg(name)
            .arg(maxLength()),
        QStringLiteral("Messaggio di avviso"));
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
