#include "SystemClock.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::pause(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SystemClock::pauseKeepingPainted(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // The paints, the timers and the posted events go on; the user's input is
    // kept by the window system until the loop is left.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
