/*
 * Turns Enter, Down and Up into focus moves by filtering the key presses of one control. attach()
 * installs the filter, eventFilter() picks the direction, and neighbour() walks the focus chain to
 * the control that receives the focus.
 */
#include "NavigationKeys.h"

#include <QKeyEvent>
#include <QWidget>

NavigationKeys::NavigationKeys(QWidget *control) : QObject(control)
{
    control->installEventFilter(this);
}

// Not leaked: the control is the filter's parent and deletes it.
void NavigationKeys::attach(QWidget *control)
{
    new NavigationKeys(control);
}

QWidget *NavigationKeys::neighbour(QWidget *control, bool forward)
{
    QWidget *window = control->window();
    QWidget *candidate = control;
    // The focus chain is a ring, so the walk ends back at the starting control, which is returned
    // when no other qualifies.
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        const bool takesFocus = (candidate->focusPolicy() & Qt::TabFocus) && candidate->isEnabled()
            && candidate->isVisibleTo(window) && candidate->window() == window && !candidate->focusProxy();
        if (takesFocus)
            return candidate;
    } while (candidate != control);
    return control;
}

bool NavigationKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is masked out because the keypad's Enter carries it; Shift, Ctrl or Alt
    // leave the key to the control.
    const bool modifiers = key->modifiers() & ~Qt::KeypadModifier;
    bool forward = true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: break;
    case Qt::Key_Up: forward = false; break;
    default: return false;
    }
    if (modifiers)
        return false;
    auto *control = static_cast<QWidget *>(watched);
    neighbour(control, forward)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
