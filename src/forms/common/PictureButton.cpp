#include "PictureButton.h"

PictureButton::PictureButton(const QString &objectName, const QString &caption, const QString &hint,
                             QStyle::StandardPixmap picture, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setToolTip(hint);
    setIcon(style()->standardIcon(picture, nullptr, this));
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(64);
}
