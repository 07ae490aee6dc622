#pragma once

#include "WindowEntry.h"

class Tform_DB;

// The notices: the stored notice texts and the wizard that prints a notice
// for a chosen group of the faithful. The wizard's work lies in this
// computer's rows of `TempAvvisi` (the text) and `TempAvvisiFedeli` (the
// recipients of the last print), so that computers sharing the archive
// prepare their notices apart.
namespace Avvisi {

// The list, the editor and the wizard's three steps, bound to the data module
// 'db' points to when they are made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace Avvisi

// The launcher's "Avvisi": the stored notices; afterwards the search box is
// emptied and the filter of TableAvvisi cleared.
void apriAvvisi();

// The launcher's "Avvisi Fedeli": the wizard, from its first step.
void apriAvvisiFedeli();
