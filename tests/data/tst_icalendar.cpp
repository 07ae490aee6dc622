// The pieces of the calendar export: the event block line by line, the UTC
// form of a local date and time, free text kept to one property value, and the
// file written in UTF-8.

#include "ICalendar.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

const QStringList fixedLines = {"X-MICROSOFT-CDO-BUSYSTATUS:BUSY",    "X-MICROSOFT-CDO-IMPORTANCE:1",
                                "X-MICROSOFT-DISALLOW-COUNTER:FALSE", "X-MS-OLK-ALLOWEXTERNCHECK:TRUE",
                                "X-MS-OLK-AUTOFILLLOCATION:FALSE",    "X-MS-OLK-CONFTYPE:0"};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestICalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blockWithStartEndAndSummary();
    void blockWithEveryProperty();
    void freeText_data();
    void freeText();
    void utcForm_data();
    void utcForm();
    void writesUtf8AndReplaces_data();
    void writesUtf8AndReplaces();
    void aFileThatCannotBeWrittenRaisesTheSystemsText();

private:
    QTemporaryDir m_dir;
};

void TestICalendar::blockWithStartEndAndSummary()
{
    EventoICal event;
    event.dtStart = QStringLiteral("20240305T090000Z");
    event.dtEnd = QStringLiteral("20240305T090000Z");
    event.summary = QStringLiteral("Rossi don Mario - Battesimo : Bianchi; Verdi");
    const QString block = BloccoEvento(event);
    QVERIFY(block.endsWith(u'\n'));
    QVERIFY(!block.contains(u'\r'));
    const QStringList lines = block.chopped(1).split(u'\n');
    const QStringList expected = QStringList{"BEGIN:VEVENT", "DTEND:20240305T090000Z", "DTSTART:20240305T090000Z",
                                             "SUMMARY;LANGUAGE=it-IT:Rossi don Mario - Battesimo : Bianchi, Verdi"}
                                 + fixedLines + QStringList{"END:VEVENT"};
    QCOMPARE(lines, expected);
}

void TestICalendar::blockWithEveryProperty()
{
    // Only the free texts are made safe; the other values go as they stand.
    const EventoICal event{"C;1", "D;1\nD2", "S;1", "E;1", "T;1", "L;1", "P;1", "R;1", "Q;1", "U;1", "O;1", "I;1"};
    const QString longSummary(400, u'x');
    EventoICal longOne;
    longOne.summary = longSummary;
    const QStringList expected = QStringList({"BEGIN:VEVENT", "CREATED:C;1", "DESCRIPTION:D,1\\nD2", "DTEND:E;1", "DTSTAMP:T;1",
                                              "DTSTART:S;1", "LAST-MODIFIED:L;1", "LOCATION:P,1", "PRIORITY:R;1", "SEQUENCE:Q;1",
                                              "SUMMARY;LANGUAGE=it-IT:U,1", "OPAQUE:O;1", "UID:I;1"})
                                 + fixedLines + QStringList{"END:VEVENT"};
    QCOMPARE(BloccoEvento(event).chopped(1).split(u'\n'), expected);
    // No line is folded, however long.
    QVERIFY(BloccoEvento(longOne).contains(QStringLiteral("SUMMARY;LANGUAGE=it-IT:") + longSummary + u'\n'));
    QCOMPARE(BloccoEvento({}), QStringLiteral("BEGIN:VEVENT\n") + fixedLines.join(u'\n') + QStringLiteral("\nEND:VEVENT\n"));
}

void TestICalendar::freeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");
    QTest::newRow("a semicolon") << "Messa; poi rinfresco"
                                 << "Messa, poi rinfresco";
    QTest::newRow("accents and commas kept") << "Benedizione è più, già"
                                             << "Benedizione è più, già";
    QTest::newRow("a line feed") << "Portare:\nle candele"
                                 << "Portare:\\nle candele";
    QTest::newRow("CR LF is one break") << "uno\r\ndue\r\n"
                                        << "uno\\ndue\\n";
    QTest::newRow("a lone CR") << "uno\rdue"
                               << "uno\\ndue";
    QTest::newRow("two breaks") << "uno\n\ndue"
                                << "uno\\n\\ndue";
    QTest::newRow("a backslash, before a break too") << "C:\\n\\\n"
                                                     << "C:\\\\n\\\\\\n";
    QTest::newRow("empty") << ""
                           << "";
}

void TestICalendar::freeText()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(TestoICal(text), safe);
}

void TestICalendar::utcForm_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("form");
    const auto at = [](int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, n, s, ms));
    };
    QTest::newRow("UTC, milliseconds dropped") << at(2024, 3, 5, 9, 7, 3, 870) << QByteArray("UTC") << "20240305T090703Z";
    QTest::newRow("local midnight in winter, the day before")
        << at(2024, 3, 5) << QByteArray("Europe/Rome") << "20240304T230000Z";
    QTest::newRow("local midnight in summer") << at(2024, 7, 1) << QByteArray("Europe/Rome") << "20240630T220000Z";
    QTest::newRow("new year's eve afternoon") << at(2024, 12, 31, 23, 30) << QByteArray("Europe/Rome") << "20241231T223000Z";
    QTest::newRow("west of Greenwich, the next day")
        << at(2024, 3, 5, 21, 15) << QByteArray("America/New_York") << "20240306T021500Z";
    // The dataset's dates carry no zone of their own: the wall-clock time is what counts.
    QTest::newRow("a zone the value carries is not used")
        << QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC) << QByteArray("Europe/Rome") << "20240305T090000Z";
}

void TestICalendar::utcForm()
{
    QFETCH(QDateTime, local);
    QFETCH(QByteArray, zone);
    QFETCH(QString, form);
    const QTimeZone timeZone(zone);
    QVERIFY2(timeZone.isValid(), zone.constData());
    QCOMPARE(DataOraICal(local, timeZone), form);
}

void TestICalendar::writesUtf8AndReplaces_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("as it stands") << false << QByteArray("BEGIN:VCALENDAR\nSUMMARY:Novena è più\r\n\nEND:VCALENDAR");
    QTest::newRow("line breaks left out") << true << QByteArray("BEGIN:VCALENDARSUMMARY:Novena è piùEND:VCALENDAR");
}

void TestICalendar::writesUtf8AndReplaces()
{
    QFETCH(bool, strip);
    QFETCH(QByteArray, written);
    const QString path = m_dir.filePath(QStringLiteral("Calendario.ics"));
    // A longer file of the same name is replaced entirely.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write(QByteArray(500, 'z'));
    old.close();
    QVERIFY(SalvaTestoSuFile(path, QStringLiteral("BEGIN:VCALENDAR\nSUMMARY:Novena è più\r\n\nEND:VCALENDAR"), strip));
    QCOMPARE(contents(path), written);
}

void TestICalendar::aFileThatCannotBeWrittenRaisesTheSystemsText()
{
    // A folder of that name: the system refuses to open it as a file.
    const QString folder = m_dir.filePath(QStringLiteral("Calendario.ics.d"));
    QVERIFY(QDir().mkpath(folder));
    QFile probe(folder);
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    QString raised;
    try {
        SalvaTestoSuFile(folder, QStringLiteral("BEGIN:VCALENDAR"), false);
    } catch (const std::runtime_error &error) {
        raised = QString::fromUtf8(error.what());
    }
    QVERIFY(!raised.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());

    const QString missing = m_dir.filePath(QStringLiteral("manca/Calendario.ics"));
    raised.clear();
    try {
        SalvaTestoSuFile(missing, QStringLiteral("BEGIN:VCALENDAR"), false);
    } catch (const std::runtime_error &error) {
        raised = QString::fromUtf8(error.what());
    }
    QVERIFY(!raised.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

QTEST_GUILESS_MAIN(TestICalendar)
#include "tst_icalendar.moc"
