#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// An iCalendar file as two independent parsers read it (Debian's vobject,
// validating, and libical): what went wrong, or what each understood.
struct ICalendarReading
{
    // Empty when both read the file; otherwise the parser's complaint, or
    // how to install a missing parser.
    QString failure;
    QJsonObject vobject;
    QJsonObject libical;
};

ICalendarReading readICalendar(const QString &path);

// The events a parser read, one text each:
// "uid|stamp|start|end|summary|language|description|location", the dates as
// iCalendar values ("20240305", "20240305T090000Z").
QStringList readEvents(const QJsonObject &parser);
