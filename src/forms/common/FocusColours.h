#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Paints a control aqua while it has the focus and white when it loses it. A
// window switches it on for each control that takes it.
class FocusColours : public QObject
{
    Q_OBJECT

public:
    enum class Controls {
        Any,
        // Only data-aware edits and lookups are painted; any other control
        // watched keeps its colours.
        DataAwareOnly,
    };

    static void attach(QWidget *control, Controls which = Controls::Any);

    static QColor focused() { return QColor(0, 255, 255); }
    static QColor left() { return QColor(255, 255, 255); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusColours(QWidget *control, Controls which);
    static void paint(QWidget *control, const QColor &colour);

    Controls m_which;
};
