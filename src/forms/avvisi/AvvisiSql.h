#pragma once

#include "FiltriAvvisi.h"

#include <QString>

// The statements of the notice wizard.
namespace AvvisiSql {

// The faithful not cancelled whom the filters choose. Raises SqlError when a
// date is not one.
QString ricercaFedeli(const FiltriAvvisi &filtri);

// This computer's recipients of the last print removed.
QString svuotaDestinatari(const QString &computer);
// One recipient of this computer: the person of key 'fedele'.
QString aggiungiDestinatario(const QString &computer, qint64 fedele);

} // namespace AvvisiSql
