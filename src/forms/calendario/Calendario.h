#pragma once

#include "WindowEntry.h"

#include <QtGlobal>

class Tform_DB;

// The parish calendar: its list, where entries are searched, added and
// exported, and the editor of one entry, which the reminders open too.
namespace Calendario {

// The list and the editor, bound to the data module 'db' points to when they
// are made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace Calendario

// The launcher's "Calendario": the list's "reset" first, the list shown, the
// filter of TableCalendario cleared after.
void apriCalendario();

// The entry editor on the entry whose key is 'id' (a reminder chosen at
// start-up). Nothing happens when the key is below 1 or names no entry of
// TableCalendario.
void apriVoceCalendario(qint64 id);
