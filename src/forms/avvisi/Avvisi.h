#pragma once

#include "WindowEntry.h"

class Tform_DB;

// The notices: the stored notice texts, which a mailing takes its text from.
namespace Avvisi {

// The list and the editor, bound to the data module 'db' points to when they
// are made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace Avvisi

// The launcher's "Avvisi": the stored notices; afterwards the search box is
// emptied and the filter of TableAvvisi cleared.
void apriAvvisi();
