#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The pieces an iCalendar file is written from: one event block, the UTC
// date-time form, free text made safe for a property value, and the writing of
// the finished text to a file. The file is UTF-8; every line ends with CR LF
// and a line longer than 75 bytes is folded (CR LF and a blank), never inside
// a character, as every calendar program reads it.

// The properties of one event, each written only when it is not empty. The
// values of DTSTART, DTEND, CREATED and the other dates are already in the
// form of DataOraICal (of DataICal for the start and end of a whole-day
// event); SUMMARY, DESCRIPTION and LOCATION are free text.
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
    // A day without a time: DTSTART and DTEND are dates ("VALUE=DATE"), the
    // event takes the whole day.
    bool giornoIntero = false;
};

// "BEGIN:VEVENT", the properties that are not empty (DTEND before DTSTART,
// the summary in Italian), the six fixed lines calendar programs of the office
// expect, and "END:VEVENT"; every line folded as RigaICal folds it.
QString BloccoEvento(const EventoICal &evento);

// One content line: 'name' (with its parameters and the ':') and 'value',
// folded so that no line is longer than 75 bytes of UTF-8, followed by CR LF.
QString RigaICal(const QString &name, const QString &value);

// A wall-clock date and time of 'zone' (the computer's, unless given) as UTC,
// "yyyyMMddTHHmmssZ"; the milliseconds are dropped. A time the spring change
// skips is the instant Qt's zone gives it (02:30 on the last Sunday of March
// in Rome is 01:30 UTC).
QString DataOraICal(const QDateTime &local, const QTimeZone &zone = QTimeZone::systemTimeZone());

// A day as a date value, "yyyyMMdd", as a whole-day event starts and ends.
QString DataICal(const QDate &day);

// Free text for a property value: ';' becomes ',' (as the office's calendar
// has always written it); a backslash and a comma are escaped with a backslash
// and a line break (CR LF, LF or CR) written as the two characters "\n", so
// the text stays one property however many lines it has and reads back whole.
QString TestoICal(const QString &text);

// Writes 'text' to the file at 'path' in UTF-8, replacing any file of that
// name; with 'togliAcapo' every line feed and carriage return is left out
// first. The file is replaced only once it is completely written. True on
// success; a file that cannot be written raises std::runtime_error with the
// system's text (UTF-8).
bool SalvaTestoSuFile(const QString &path, const QString &text, bool togliAcapo);
