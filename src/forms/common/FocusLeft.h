#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a handler, through the error boundary, each time the user moves the
// focus from a control to another of its window (a check made when the user
// leaves a box); a message or a menu coming up does not count. It lives as long
// as the control.
class FocusLeft : public QObject
{
    Q_OBJECT

public:
    static void attach(QWidget *control, std::function<void()> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusLeft(QWidget *control, std::function<void()> handler);

    std::function<void()> m_handler;
};
