#include "EsportaCalendario.h"

#include "Clock.h"
#include "Dataset.h"
#include "ICalendar.h"
#include "Messages.h"
#include "Platform.h"
#include "TextHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

// The text of a column of a row; empty when null.
QString text(const Dataset &entries, int row, const char *column)
{
    return entries.valueAt(row, entries.fieldByName(QLatin1String(column))->index()).toString();
}

EventoICal event(const Dataset &entries, int row, const EventoICal &stamps, const QTimeZone &zone)
{
    EventoICal e = stamps;
    const QDateTime date = entries.valueAt(row, entries.fieldByName(QStringLiteral("Data"))->index()).toDateTime();
    // A day without a time (stored at midnight) is a whole-day event, the
    // day after being its end.
    e.giornoIntero = date.time() == QTime(0, 0);
    if (date.isValid() && e.giornoIntero) {
        e.dtStart = DataICal(date.date());
        e.dtEnd = DataICal(date.date().addDays(1));
    } else if (date.isValid()) {
        e.dtStart = DataOraICal(date, zone);
        e.dtEnd = e.dtStart;
    }
    // The entry's key names it for good: importing the file again updates
    // the events instead of adding them twice.
    e.uid = QStringLiteral("calendario-%1@pievario").arg(text(entries, row, "Id"));
    e.summary = text(entries, row, "Clero") + QStringLiteral(" - ") + text(entries, row, "TipologiaCalendario")
                + QStringLiteral(" : ") + text(entries, row, "Note");
    return e;
}

QString chosenPath()
{
    const QString chosen = Platform::messages().chooseFile({FileChoice::SaveFile, QStringLiteral("Esporta il calendario"),
                                                            QDir::home().filePath(QStringLiteral("Calendario.ics")),
                                                            QStringLiteral("File iCalendar|*.ics")});
    // The extension is looked for in the file's name, not in its folders'.
    if (chosen.isEmpty() || !EstensioneFile(QFileInfo(chosen).fileName()).isEmpty())
        return chosen;
    return chosen + QStringLiteral(".ics");
}

} // namespace

QString TestoCalendarioICal(const Dataset &entries, const QDateTime &now, const QTimeZone &zone)
{
    QString calendar = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:Calendario-Pievario\r\n");
    EventoICal stamps;
    stamps.created = DataOraICal(QDateTime(now.date(), QTime(0, 0)), zone);
    stamps.dtStamp = DataOraICal(now, zone);
    for (int position = 0; position < entries.recordCount(); ++position)
        calendar += BloccoEvento(event(entries, entries.rowAt(position), stamps, zone));
    return calendar + QStringLiteral("END:VCALENDAR\r\n");
}

void EsportaCalendario(const Dataset &entries)
{
    const QString calendar = TestoCalendarioICal(entries, Platform::clock().now());
    const QString path = chosenPath();
    if (path.isEmpty())
        return;
    try {
        SalvaTestoSuFile(path, calendar, false);
        // Where the file went, for the user to find it and import it.
        Platform::messages().information(
            QStringLiteral("Il calendario è stato salvato in %1.").arg(QDir::toNativeSeparators(path)),
            QStringLiteral("Messaggio di avviso"));
    } catch (const std::runtime_error &error) {
        Platform::messages().error(QStringLiteral("Il calendario non è stato salvato in %1:\n%2\n"
                                                  "Scegliere un'altra cartella o un altro nome e riprovare.")
                                       .arg(QDir::toNativeSeparators(path), QString::fromUtf8(error.what())),
                                   QStringLiteral("Messaggio di errore"));
    }
}
