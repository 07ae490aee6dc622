#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The pieces an iCalendar file is written from: one event block, the UTC
// date-time form, free text made safe for a property value, and the writing of
// the finished text to a file. The file is UTF-8 with a bare line feed after
// every line and no folding, as desktop calendar programs read it.

// The properties of one event, each written only when it is not empty. The
// values of DTSTART, DTEND, CREATED and the other dates are already in the
// form of DataOraICal; SUMMARY, DESCRIPTION and LOCATION are free text.
struct EventoICal
{
    QString created;
    QString description;
    QString dtStart;
    QString dtEnd;
    QString dtStamp;
    QString lastModified;
    QString location;
    QString priority;
    QString sequence;
    QString summary;
    QString opaque;
    QString uid;
};

// "BEGIN:VEVENT", the properties that are not empty (DTEND before DTSTART,
// the summary in Italian), the six fixed lines calendar programs of the office
// expect, and "END:VEVENT"; every line followed by a line feed.
QString BloccoEvento(const EventoICal &evento);

// A wall-clock date and time of 'zone' (the computer's, unless given) as UTC,
// "yyyyMMddTHHmmssZ"; the milliseconds are dropped.
QString DataOraICal(const QDateTime &local, const QTimeZone &zone = QTimeZone::systemTimeZone());

// Free text for a property value: ';' becomes ',', a backslash is written
// twice and a line break (CR LF, LF or CR) as the two characters "\n", so the
// text stays one property however many lines it has.
QString TestoICal(const QString &text);

// Writes 'text' to the file at 'path' in UTF-8, replacing any file of that
// name; with 'togliAcapo' every line feed and carriage return is left out
// first. The file is replaced only once it is completely written. True on
// success; a file that cannot be written raises std::runtime_error with the
// system's text (UTF-8).
bool SalvaTestoSuFile(const QString &path, const QString &text, bool togliAcapo);
