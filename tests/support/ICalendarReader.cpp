/*
 * Has an outside Python script parse a calendar file and brings back what two independent parsers
 * read, so a test can compare their events as lines of text. A problem is returned in the failure
 * text, not thrown.
 */
#include "ICalendarReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

ICalendarReading readICalendar(const QString &path)
{
    ICalendarReading reading;
    QProcess parser;
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(PIEVARIO_SOURCE_DIR "/tests/support/leggi_icalendar.py"), path});
    // Waits up to two minutes; the result is also false when the interpreter could not be started.
    if (!parser.waitForFinished(120000)) {
        reading.failure = QStringLiteral("the iCalendar parsers did not finish");
        return reading;
    }
    // Tested before the general case, which would take code 3 as well.
    if (parser.exitCode() == 3) {
        reading.failure = QStringLiteral("python3-vobject or gir1.2-ical-3.0 is missing: scripts/install-deps.sh installs them");
        return reading;
    }
    if (parser.exitStatus() != QProcess::NormalExit || parser.exitCode() != 0) {
        reading.failure = QString::fromUtf8(parser.readAllStandardError());
        return reading;
    }
    const QJsonObject read = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    reading.vobject = read.value(QStringLiteral("vobject")).toObject();
    reading.libical = read.value(QStringLiteral("libical")).toObject();
    return reading;
}

QStringList readEvents(const QJsonObject &parser)
{
    QStringList events;
    for (const QJsonValue &value : parser.value(QStringLiteral("events")).toArray()) {
        const QJsonObject e = value.toObject();
        QStringList parts;
        // The order is fixed and a missing value becomes an empty string, so each line has eight
        // parts.
        for (const char *key : {"uid", "stamp", "start", "end", "summary", "language", "description", "location"})
            parts << e.value(QLatin1String(key)).toString();
        events << parts.join(u'|');
    }
    return events;
}
