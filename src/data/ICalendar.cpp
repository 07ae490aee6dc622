#include "ICalendar.h"

#include <QSaveFile>

#include <stdexcept>

namespace {

void addLine(QString &block, const char *name, const QString &value)
{
    if (value.isEmpty())
        return;
    block += QLatin1String(name) + value + u'\n';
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
    QString block = QStringLiteral("BEGIN:VEVENT\n");
    addLine(block, "CREATED:", e.created);
    addLine(block, "DESCRIPTION:", TestoICal(e.description));
    addLine(block, "DTEND:", e.dtEnd);
    addLine(block, "DTSTAMP:", e.dtStamp);
    addLine(block, "DTSTART:", e.dtStart);
    addLine(block, "LAST-MODIFIED:", e.lastModified);
    addLine(block, "LOCATION:", TestoICal(e.location));
    addLine(block, "PRIORITY:", e.priority);
    addLine(block, "SEQUENCE:", e.sequence);
    addLine(block, "SUMMARY;LANGUAGE=it-IT:", TestoICal(e.summary));
    addLine(block, "OPAQUE:", e.opaque);
    addLine(block, "UID:", e.uid);
    block += QStringLiteral("X-MICROSOFT-CDO-BUSYSTATUS:BUSY\n"
                            "X-MICROSOFT-CDO-IMPORTANCE:1\n"
                            "X-MICROSOFT-DISALLOW-COUNTER:FALSE\n"
                            "X-MS-OLK-ALLOWEXTERNCHECK:TRUE\n"
                            "X-MS-OLK-AUTOFILLLOCATION:FALSE\n"
                            "X-MS-OLK-CONFTYPE:0\n"
                            "END:VEVENT\n");
    return block;
}

QString DataOraICal(const QDateTime &local, const QTimeZone &zone)
{
    const QDateTime utc = QDateTime(local.date(), local.time(), zone).toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QString::number(d.year()) + twoDigits(d.month()) + twoDigits(d.day()) + u'T' + twoDigits(t.hour())
           + twoDigits(t.minute()) + twoDigits(t.second()) + u'Z';
}

QString TestoICal(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u';') {
            safe += u',';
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
    QString written = text;
    if (togliAcapo)
        written.remove(u'\n').remove(u'\r');
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(file);
    const QByteArray bytes = written.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        failWriting(file);
    return true;
}
