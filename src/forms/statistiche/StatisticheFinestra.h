#pragma once

#include "WindowEntry.h"

#include <QVector>

class Tform_DB;

// The window of the yearly numbers.
namespace StatisticheFinestra {

// The window, bound to the data module 'db' points to when it is made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace StatisticheFinestra

// The launcher's "Statistiche" of the "Stampe" tab.
void apriStatistiche();

// The faithful list showing only the persons 'fedeli' (cancelled ones too,
// when named); afterwards the list's query keeps, as after the launcher's
// "Fedeli", the persons not cancelled.
void apriFedeliContati(const QVector<qint64> &fedeli);
