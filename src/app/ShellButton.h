#pragma once

#include <QString>

class QToolButton;
class QWidget;

// A picture button as the shell's windows show them: the icon above the caption,
// a hand cursor, flat until pointed at. 'icon' names a picture of the program's
// resources (":/icone/<icon>.svg").
QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &icon,
                               int iconSize, const QString &hint = QString());
