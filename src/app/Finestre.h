#pragma once

#include "WindowEntry.h"

#include <QString>

// The program's windows, in the order they are listed: the main window and the
// data module, made at the start, then the program's windows and each module's
// windowEntries() as the module lists them, each made when first opened and
// kept to the end of the run.
WindowEntries programWindows(const QString &computerName);

// Makes the main window and the data module and lets every other window be
// made when first opened; 'computerName' is this computer's name as the
// platform reads it.
void CreaFinestre(const QString &computerName);
// The same for a list of one's own (a test leaves a window out of it).
void CreaFinestre(WindowEntries windows);
// The windows of this run, in the order they were made.
const WindowEntries &finestreCreate();
// Frees them again, in the reverse order.
void DistruggiFinestre();
