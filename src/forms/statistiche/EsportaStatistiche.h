#pragma once

#include "Statistiche.h"

#include <QString>

// The table of the yearly numbers as a workbook (.xlsx): the titles, a row per
// year and the total, then the persons and families of the archive and the
// rows left out. Raises ReportError, leaving any earlier file as it was, when
// the file cannot be written.
void esportaStatistiche(const Statistiche::Risultato &risultato, const QString &fileName);

// The lines below the table, shared by the window, the workbook and the page:
// the persons and the families of the archive, then the rows left out, each
// text starting with a capital.
QVector<Statistiche::Nota> righeAltri(const Statistiche::Risultato &risultato);
