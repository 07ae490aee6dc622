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

// The chart's size on the page, in pixels: 166 by 85 mm at 150 dots per inch.
constexpr int larghezzaGraficoStampa = 980;
constexpr int altezzaGraficoStampa = 502;
