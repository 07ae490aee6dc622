#pragma once

class QApplication;

// The program from the single-instance guard to the end of the message loop,
// with the seams the caller installed.
int eseguiPievario(QApplication &app);
