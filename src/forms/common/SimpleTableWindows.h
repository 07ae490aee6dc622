#pragma once

#include "SimpleTable.h"
#include "WindowEntry.h"

class SimpleEditWindow;
class SimpleListWindow;
class Tform_DB;

// The ten windows of the simple tables (frmGrigliaProfessioni,
// frmModificaProfessioni, ...), created once after the data module, bound to its
// queries, and kept until the program ends.
// Their entries for the window list; each window is bound to the data module
// that 'db' points to when the window is made.
WindowEntries simpleTableWindowEntries(Tform_DB *const &db);
// All ten at once, in the order of their entries (for the tests of these windows).
void createSimpleTableWindows(Tform_DB &db);
void destroySimpleTableWindows();

// The list and the editor of a table, made when first asked for.
SimpleListWindow *simpleListWindow(SimpleTableId id);
// The global pointer the list is held in, as the window list knows it.
const void *simpleListHeld(SimpleTableId id);
SimpleEditWindow *simpleEditWindow(SimpleTableId id);
