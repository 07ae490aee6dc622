#pragma once

#include "Statistiche.h"

class Tform_DB;

// The page of the yearly numbers through the report program: this computer's
// rows of TempStatistiche written afresh (the table, the title, the lines
// below it and the chart as a PNG picture), then the print request of the
// report "Statistiche.rpt".
void stampaStatistiche(Tform_DB &db, const Statistiche::Risultato &risultato);

// The rows alone, in one transaction: the earlier rows of this computer
// replaced, the other computers' left alone.
void scriviStatistiche(Tform_DB &db, const Statistiche::Risultato &risultato);

// The chart's picture for the page, where it is 166 by 75 mm: drawn at about
// 107 dots per inch, so that its labels print at a size one reads.
constexpr int larghezzaGraficoStampa = 700;
constexpr int altezzaGraficoStampa = 316;
