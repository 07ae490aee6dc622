#include "FocusLeft.h"

#include "StandardError.h"

#include <QFocusEvent>
#include <QWidget>

FocusLeft::FocusLeft(QWidget *control, std::function<void()> handler) : QObject(control), m_handler(std::move(handler))
{
    control->installEventFilter(this);
}

void FocusLeft::attach(QWidget *control, std::function<void()> handler)
{
    new FocusLeft(control, std::move(handler));
}

bool FocusLeft::eventFilter(QObject *watched, QEvent *event)
{
    // Another window coming up (a message, a menu) is not the user leaving the box.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded(m_handler);
    }
    return QObject::eventFilter(watched, event);
}
