#pragma once

#include "WindowEntry.h"

class Tform_DB;

namespace Parrocchia {

// The parish editor, bound to the data module 'db' points to when it is made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace Parrocchia

// The launcher's "Parrocchia": the parish editor, modally.
void apriParrocchia();
