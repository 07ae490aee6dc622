#pragma once

#include "Clock.h"
#include "ProgressWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

// A clock that moves on by a step each time it is read, as time passes while
// a long report is laid out or a long statement runs.
class SteppingClock : public Clock
{
public:
    explicit SteppingClock(int stepMs) : m_stepMs(stepMs) {}
    QDateTime now() const override
    {
        m_now = m_now.addMSecs(m_stepMs);
        return m_now;
    }
    void pause(int) override {}

private:
    int m_stepMs;
    mutable QDateTime m_now = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
};

// The progress window when it is on screen.
inline ProgressWindow *shownProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmAvanzamento") && widget->isVisible())
            return static_cast<ProgressWindow *>(widget);
    }
    return nullptr;
}
