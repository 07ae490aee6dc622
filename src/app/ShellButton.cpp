/*
 * Builds a tool button with its look and texts set, owned by 'parent'; connecting its click is
 * left to the caller.
 */
#include "ShellButton.h"

#include "ProgramIcons.h"

#include <QToolButton>

QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &icon,
                               int iconSize, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(programIcon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    // A tool button normally takes focus by Tab only; this adds focus by click.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
