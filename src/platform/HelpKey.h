#pragma once

class QWidget;

// What an "Aiuto" button does: a press and release of F1 posted to the focused
// widget of the button's window, so that the help routing serves it exactly as
// a key pressed by the user.
class HelpKey
{
public:
    // origin is the button (or its window); it names the window when the focus
    // is elsewhere or nowhere.
    static void press(QWidget *origin);
};
