#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>

class Dataset;

// The calendar as an iCalendar file: the entries the list shows, in its order.

// The whole text: the three header lines, one event per entry (created today,
// starting and ending at the entry's date and time, the summary "Clero -
// Tipologia : Note"), an empty line and "END:VCALENDAR". 'zone' is the one the
// entries' dates and 'today' are written in.
QString TestoCalendarioICal(const Dataset &entries, const QDate &today, const QTimeZone &zone = QTimeZone::systemTimeZone());

// "Esporta Cal.": asks where to save (proposing "Calendario.ics"; ".ics" is
// added to a name without an extension) and writes the file; a file that
// cannot be written is told with the system's reason. Cancelling writes nothing.
void EsportaCalendario(const Dataset &entries);
