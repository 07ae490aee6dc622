#include "HelpRouter.h"

#include "Help.h"
#include "HelpContext.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

HelpRouter::HelpRouter(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HelpRouter::~HelpRouter()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool HelpRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // F1 alone; Shift+F1 and the like stay with Qt.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A held key repeats its press: one request is enough.
    if (!key->isAutoRepeat()) {
        if (const int contextId = HelpContext::resolve(static_cast<QWidget *>(watched)))
            Platform::help().showContext(contextId);
    }
    // Served here, or nothing to serve: the key goes no further either way.
    return true;
}
