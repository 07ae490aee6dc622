#include "HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void HelpKey::press(QWidget *origin)
{
    QWidget *target = QApplication::focusWidget();
    if (origin && (!target || target->window() != origin->window()))
        target = origin;
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    // Posted, not sent: the button's click handler finishes first, as with a
    // key the user pressed.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier));
}
