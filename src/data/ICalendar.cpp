/*
 * Builds the text of calendar events and writes finished text to disk. BloccoEvento hands each
 * filled property to RigaICal, which folds it and ends the line; free text passes through
 * TestoICal first, because the fold can keep an escape whole only if it is already there. No state
 * is kept between calls.
 */
#include "ICalendar.h"

#include <QSaveFile>

#include <stdexcept>

namespace {

// The longest line, in bytes of UTF-8, without its CR LF.
constexpr qsizetype longestLine = 75;

void addLine(QString &block, const char *name, const QString &value)
{
    if (value.isEmpty())
        return;
    block += RigaICal(QLatin1String(name), value);
}

bool continuesCharacter(char byte)
{
    // A UTF-8 byte of the form 10xxxxxx continues a character: 'è' (C3 A8) may be cut before C3,
    // not before A8.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

[[noreturn]] void failWriting(const QSaveFile &file)
{
    throw std::runtime_error(file.errorString().toStdString());
}

} // namespace

QString BloccoEvento(const EventoICal &e)
{
    QString block = QStringLiteral("BEGIN:VEVENT\r\n");
    addLine(block, "CREATED:", e.created);
    addLine(block, "DESCRIPTION:", TestoICal(e.description));
    addLine(block, e.giornoIntero ? "DTEND;VALUE=DATE:" : "DTEND:", e.dtEnd);
    addLine(block, "DTSTAMP:", e.dtStamp);
    addLine(block, e.giornoIntero ? "DTSTART;VALUE=DATE:" : "DTSTART:", e.dtStart);
    addLine(block, "LAST-MODIFIED:", e.lastModified);
    addLine(block, "LOCATION:", TestoICal(e.location));
    addLine(block, "PRIORITY:", e.priority);
    addLine(block, "SEQUENCE:", e.sequence);
    addLine(block, "SUMMARY;LANGUAGE=it-IT:", TestoICal(e.summary));
    addLine(block, "OPAQUE:", e.opaque);
    addLine(block, "UID:", e.uid);
    // These lines bypass RigaICal, so each must itself stay within 75 bytes and end with CR LF.
    block += QStringLiteral("X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\n"
                            "X-MICROSOFT-CDO-IMPORTANCE:1\r\n"
                            "X-MICROSOFT-DISALLOW-COUNTER:FALSE\r\n"
                            "X-MS-OLK-ALLOWEXTERNCHECK:TRUE\r\n"
                            "X-MS-OLK-AUTOFILLLOCATION:FALSE\r\n"
                            "X-MS-OLK-CONFTYPE:0\r\n"
                            "END:VEVENT\r\n");
    return block;
}

QString RigaICal(const QString &name, const QString &value)
{
    const QByteArray line = (name + value).toUtf8();
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 20 + 2);
    qsizetype start = 0;
    // The first line holds 75 bytes, each following one a blank and 74.
    qsizetype room = longestLine;
    // Counted in bytes, not characters: 200 plain ASCII bytes without backslashes give pieces of
    // 75, 74 and 51. What is left for the last line is never empty.
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // A character's bytes stay on one line, and so does an escape
        // (a backslash and what follows it): libical misreads one cut by
        // the fold.
        while (end > start && continuesCharacter(line[end]))
            --end;
        // An odd run of backslashes before the cut means the last one opens an escape, so the cut
        // moves before it; an even run is whole pairs. The count may stop at start because no
        // earlier cut fell inside an escape.
        qsizetype backslashes = 0;
        while (end - backslashes > start && line[end - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            --end;
        folded += line.mid(start, end - start) + "\r\n ";
        start = end;
        room = longestLine - 1;
    }
    folded += line.mid(start) + "\r\n";
    return QString::fromUtf8(folded);
}

QString DataOraICal(const QDateTime &local, const QTimeZone &zone)
{
    QDateTime utc = QDateTime(local.date(), local.time(), zone).toUTC();
    // Converting back to the zone exposes a skipped time, since it returns a different hour. For
    // 02:30 in Rome the offset a day earlier is +1 hour, hence 01:30 UTC.
    if (utc.toTimeZone(zone).time() != local.time()) {
        // A time the spring change skips: read with the offset in force
        // before the change, the instant the zone gives it.
        const QDateTime asUtc(local.date(), local.time(), Qt::UTC);
        utc = asUtc.addSecs(-zone.offsetFromUtc(asUtc.addDays(-1)));
    }
    const QTime t = utc.time();
    return DataICal(utc.date()) + u'T' + twoDigits(t.hour()) + twoDigits(t.minute()) + twoDigits(t.second()) + u'Z';
}

QString DataICal(const QDate &day)
{
    return QString::number(day.year()) + twoDigits(day.month()) + twoDigits(day.day());
}

QString TestoICal(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    // One pass over the source, so the backslashes added here are not escaped again: a;b\c becomes
    // a\,b\\c.
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u';' || c == u',') {
            safe += QLatin1String("\\,");
        } else if (c == u'\\') {
            safe += QLatin1String("\\\\");
        } else if (c == u'\r' || c == u'\n') {
            safe += QLatin1String("\\n");
            // CR LF is one line break.
            if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n')
                ++k;
        } else {
            safe += c;
        }
    }
    return safe;
}

bool SalvaTestoSuFile(const QString &path, const QString &text, bool togliAcapo)
{
    // togliAcapo also removes the CR LF between content lines, which would run a calendar's lines
    // together.
    QString written = text;
    if (togliAcapo)
        written.remove(u'\n').remove(u'\r');
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(file);
    const QByteArray bytes = written.toUtf8();
    // Only commit() replaces the old file; when an exception leaves before that, QSaveFile
    // discards what was written and the old file stays.
    if (file.write(bytes) != bytes.size() || !file.commit())
        failWriting(file);
    return true;
}
