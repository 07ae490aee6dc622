#pragma once

#include <QToolButton>

// The flat picture buttons of the windows' tool bars: the picture above the
// caption, a hand cursor, the hint as tool tip; they never take the focus, so
// the control being edited keeps it.
class PictureButton : public QToolButton
{
    Q_OBJECT

public:
    // 'picture' names a picture of the program's set (programIcon).
    PictureButton(const QString &objectName, const QString &caption, const QString &hint, const QString &picture,
                  QWidget *parent);
};
