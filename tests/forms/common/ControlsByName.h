#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// A test finds a window's controls by their designer names; the windows
// themselves keep the controls their rows handed them.
template <typename Control>
Control *controlOf(const QWidget &window, const QString &objectName)
{
    return window.findChild<Control *>(objectName);
}

// The label of the control named 'controlName': the one whose buddy it is.
inline QLabel *labelOf(const QWidget &window, const QString &controlName)
{
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->buddy() && label->buddy()->objectName() == controlName)
            return label;
    return nullptr;
}
