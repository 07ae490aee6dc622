#include "ShellButton.h"

#include <QIcon>
#include <QToolButton>

// The pictures are compiled into the shell's library; a static library's
// resources must be registered by a call that the linker keeps.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icone);
        return true;
    }();
    Q_UNUSED(registered);
}

QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &icon,
                               int iconSize, const QString &hint)
{
    registerPictures();
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(QIcon(QStringLiteral(":/icone/%1.svg").arg(icon)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
