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

