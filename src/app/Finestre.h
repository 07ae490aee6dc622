#pragma once

#include "WindowEntry.h"

#include <QString>

// The program's windows, in the order they are created: every window lives
// from the start to the end of the run.
WindowEntries programWindows(const QString &computerName);

// Creates every window in that order; 'computerName' is this computer's name as
// the platform reads it.
void CreaFinestre(const QString &computerName);
// Frees them again, in the reverse order.
void DistruggiFinestre();
