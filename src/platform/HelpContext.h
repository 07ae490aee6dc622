#pragma once

class QWidget;

// The help context ids of the windows. A window (or any widget in it) declares
// its context with set(); F1 then asks for the context of the focused widget,
// found by resolve().
class HelpContext
{
public:
    // The dynamic property holding a widget's context id; 0 or absent is none.
    static constexpr const char *propertyName = "helpContext";

    static void set(QWidget *widget, int contextId);
    // The widget's own context; 0 when it declares none.
    static int own(const QWidget *widget);
    // The context that serves a widget: its own, else the nearest one up its
    // parents; a window without one falls back to the window it was opened from
    // (its transient parent), and so on. 0 when none is found.
    static int resolve(const QWidget *widget);
    // The window a top-level window was opened from; nullptr when none.
    static QWidget *opener(const QWidget *window);
};
