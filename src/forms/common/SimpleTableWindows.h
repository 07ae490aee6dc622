#pragma once

#include "SimpleTable.h"

class SimpleEditWindow;
class SimpleListWindow;
class Tform_DB;

// The ten windows of the simple tables (frmGrigliaProfessioni,
// frmModificaProfessioni, ...), created once after the data module, bound to its
// queries, and kept until the program ends.
void createSimpleTableWindows(Tform_DB &db);
void destroySimpleTableWindows();

// The list and the editor of a table; nullptr before they are created.
SimpleListWindow *simpleListWindow(SimpleTableId id);
SimpleEditWindow *simpleEditWindow(SimpleTableId id);
