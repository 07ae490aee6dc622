/*
 * Sets up a flat tool button entirely in its constructor; name, caption, hint and picture vary,
 * the rest is the same for each button.
 */
#include "PictureButton.h"

#include "ProgramIcons.h"

PictureButton::PictureButton(const QString &objectName, const QString &caption, const QString &hint,
                             const QString &picture, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setToolTip(hint);
    setIcon(programIcon(picture));
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Only a minimum: longer captions still widen the button.
    setMinimumWidth(64);
}
