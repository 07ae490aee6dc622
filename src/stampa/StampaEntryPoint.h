#pragma once

class QApplication;

// The report program from its start to its end, as its main runs it: the
// application named without a display name (the window system would append it
// to every caption, and the captions are the program's own texts), Qt's own
// dialogs in Italian, this computer's request run (as the hand-off of its
// environment and command line allows) and, when it gives a report,
// the preview shown until the user closes it. The program's exit code.
int eseguiStampa(QApplication &app);
