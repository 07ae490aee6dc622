#pragma once

#include "Statistiche.h"

#include <QColor>
#include <QImage>

class QChart;

// The bar chart of the yearly numbers: for each year of the range a bar per
// act, one colour per act, with Italian labels.
namespace StatisticheGrafico {

// The colour of an act's bars.
QColor colore(Statistiche::Atto atto);
// The chart's title for the range: "Sacramenti dell'anno 2023",
// "Sacramenti dal 2014 al 2023".
QString titolo(const Statistiche::Risultato &risultato);
// A new chart of the result's years (the total is the table's, not the chart's).
QChart *crea(const Statistiche::Risultato &risultato);
// The chart drawn as a picture of the given size, white behind, for the
// printed page.
QImage immagine(const Statistiche::Risultato &risultato, const QSize &size);

} // namespace StatisticheGrafico
