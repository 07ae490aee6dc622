/*
 * Keeps context ids as dynamic widget properties and finds one by walking up from a widget,
 * crossing from window to opener.
 */
#include "HelpContext.h"

#include <QApplication>
#include <QSet>
#include <QVariant>
#include <QWidget>
#include <QWindow>

void HelpContext::set(QWidget *widget, int contextId)
{
    widget->setProperty(propertyName, contextId);
}

int HelpContext::own(const QWidget *widget)
{
    // An absent property reads as an invalid QVariant, whose toInt gives 0.
    return widget->property(propertyName).toInt();
}

int HelpContext::resolve(const QWidget *widget)
{
    // The seen set only guards against a chain that loops back on itself.
    QSet<const QWidget *> seen;
    while (widget && !seen.contains(widget)) {
        seen.insert(widget);
        if (const int contextId = own(widget))
            return contextId;
        // opener is asked only for a widget without a parent, thus for a window.
        widget = widget->parentWidget() ? widget->parentWidget() : opener(widget);
    }
    return 0;
}

QWidget *HelpContext::opener(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // A window never shown may have no handle yet, and so no opener.
    const QWindow *transientParent = handle ? handle->transientParent() : nullptr;
    if (!transientParent)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *candidate : windows) {
        if (candidate->windowHandle() == transientParent)
            return candidate;
    }
    return nullptr;
}
