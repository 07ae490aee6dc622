/*
 * Recolours a control by filtering its focus events and changing its palette. attach() makes the
 * filter a child of the control, so Qt deletes it with the control and callers keep no pointer.
 */
#include "FocusColours.h"

#include "DataEdit.h"
#include "DataLookupCombo.h"

#include <QEvent>
#include <QWidget>

FocusColours::FocusColours(QWidget *control, Controls which) : QObject(control), m_which(which)
{
    control->installEventFilter(this);
}

void FocusColours::attach(QWidget *control, Controls which)
{
    new FocusColours(control, which);
}

bool FocusColours::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    auto *control = static_cast<QWidget *>(watched);
    const bool dataAware = qobject_cast<DataEdit *>(control) || qobject_cast<DataLookupCombo *>(control);
    if (m_which == Controls::Any || dataAware)
        paint(control, event->type() == QEvent::FocusIn ? focused() : left());
    // The event is never consumed, so the control still handles its own focus change.
    return false;
}

void FocusColours::paint(QWidget *control, const QColor &colour)
{
    // Editing a copy keeps the palette's other roles.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    // A drop-down list shows its text on the button colour.
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
}
