#pragma once

#include "WindowEntry.h"

#include <QString>

// The program's windows, in the order they are created: every window lives
// from the start to the end of the run. The order is the list's own: the main
// window, the data module, the program's windows, then each module's
// windowEntries() as the module lists them.
WindowEntries programWindows(const QString &computerName);

// Creates every window in that order; 'computerName' is this computer's name as
// the platform reads it.
void CreaFinestre(const QString &computerName);
// The same for a list of one's own (a test leaves a window out of it).
void CreaFinestre(WindowEntries windows);
// The windows of this run, in the order they were made.
const WindowEntries &finestreCreate();
// Frees them again, in the reverse order.
void DistruggiFinestre();
