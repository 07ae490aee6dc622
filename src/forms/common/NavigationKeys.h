#pragma once

#include <QObject>

class QWidget;

// Enter (either key) or Down moves the focus to the next control in tab order,
// Up to the previous one; other keys reach the control as usual. A window
// switches it on for each control that takes it.
class NavigationKeys : public QObject
{
    Q_OBJECT

public:
    static void attach(QWidget *control);
    // The control that takes the focus after (or before) this one in tab order.
    static QWidget *neighbour(QWidget *control, bool forward);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit NavigationKeys(QWidget *control);
};
