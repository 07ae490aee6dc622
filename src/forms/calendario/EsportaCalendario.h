#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

class Dataset;

// The calendar as an iCalendar file: the entries the list shows, in its order.

// The whole text: the three header lines, one event per entry (created today,
// stamped 'now', starting and ending at the entry's date and time or taking the
// whole day of an entry without a time, the summary "Clero - Tipologia : Note",
// named by the entry's key) and "END:VCALENDAR". 'zone' is the one the
// entries' dates and 'now' are written in.
QString TestoCalendarioICal(const Dataset &entries, const QDateTime &now, const QTimeZone &zone = QTimeZone::systemTimeZone());

// "Esporta Cal.": asks where to save (proposing "Calendario.ics"; ".ics" is
// added to a name without an extension) and writes the file; a file that
// cannot be written is told with the system's reason. Cancelling writes nothing.
void EsportaCalendario(const Dataset &entries);
