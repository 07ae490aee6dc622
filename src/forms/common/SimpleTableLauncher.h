#pragma once

#include "SimpleTable.h"

#include <QList>
#include <QString>

// What the launcher's buttons of the simple tables do: clear the query's filter
// (and, for some lists, empty the search box) before and after showing the list
// modally.
void apriProfessioni();
void apriQualifiche();
void apriStatoCivile();
void apriDiocesi();
void apriTipologieCalendario();

// The same for any of the five tables, by its settings.
void openSimpleTableList(SimpleTableId id);

// The new-record button beside another editor's lookup of a table: as the
// list's "Aggiungi", a row is stored at once and the table's editor opens on
// it, where "Annulla" removes it again.
qint64 nuovoSimpleRecord(SimpleTableId id);
// The open button beside such a lookup: the table's editor on the row whose
// key is 'key'. Nothing happens when the key is below 1 or names no row.
void apriSimpleRecord(SimpleTableId id, qint64 key);

