// The pieces of the calendar export: the event block line by line, the lines
// folded, the UTC form of a local date and time, free text kept to one
// property value, and the file written in UTF-8 and read back by two parsers.

#include "ICalendar.h"
#include "ICalendarReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Expected between the last property and END:VEVENT in each block compared below, even that of an
// empty event. The comparisons are on whole lists, so the order counts as well as the text.
const QStringList fixedLines = {"X-MICROSOFT-CDO-BUSYSTATUS:BUSY",    "X-MICROSOFT-CDO-IMPORTANCE:1",
                                "X-MICROSOFT-DISALLOW-COUNTER:FALSE", "X-MS-OLK-ALLOWEXTERNCHECK:TRUE",
                                "X-MS-OLK-AUTOFILLLOCATION:FALSE",    "X-MS-OLK-CONFTYPE:0"};

// The lines of a text whose every line ends with CR LF.
QStringList crlfLines(const QString &text)
{
    // A missing final CR LF, an empty text included, gives a marker line that matches no expected
    // list, so the comparison fails and shows why.
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<no CR LF at the end>")};
    // The last CR LF is cut before the split; otherwise the list would end with an empty string.
    return text.chopped(2).split(QStringLiteral("\r\n"));
}

// An unreadable file gives a marker rather than an empty array, so it can't be taken for an empty
// file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    // Opened without the Text flag, so CR LF reaches the comparison as the two bytes on disk.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs the private slots in the order declared; a slot with a twin ending in _data runs
// once for each row the twin adds. The tests go from single pieces (block, folded line, escaped
// text, UTC form) to a saved file, and the last one joins them and has the result read by two
// parsers. Apart from the temporary folder they share no state.
class TestICalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blockWithStartEndAndSummary();
    void blockWithEveryProperty();
    void aWholeDayHasDatesForValues();
    void longLinesAreFolded_data();
    void longLinesAreFolded();
    void freeText_data();
    void freeText();
    void utcForm_data();
    void utcForm();
    void writesUtf8AndReplaces_data();
    void writesUtf8AndReplaces();
    void aFileThatCannotBeWrittenRaisesTheSystemsText();
    void twoParsersReadEveryTextAndDateBack();

private:
    // One folder for the whole run, removed with the object. The tests that write there use
    // different names, so none depends on a file left by another.
    QTemporaryDir m_dir;
};

void TestICalendar::blockWithStartEndAndSummary()
{
    // Only three members are set: the others are empty and must leave no line at all in the block.
    EventoICal event;
    event.dtStart = QStringLiteral("20240305T090000Z");
    event.dtEnd = QStringLiteral("20240305T090000Z");
    event.summary = QStringLiteral("Rossi don Mario - Battesimo : Bianchi; Verdi");
    const QString block = BloccoEvento(event);
    // Every line ends with CR LF; no line feed stands alone.
    QCOMPARE(block.count(u'\n'), block.count(QLatin1String("\r\n")));
    const QStringList lines = crlfLines(block);
    // DTEND comes before DTSTART, and the semicolon of the summary comes out as an escaped comma
    // while the colon stays. The summary line takes 68 bytes, under the limit of 75, so no fold
    // disturbs the comparison.
    const QStringList expected = QStringList{"BEGIN:VEVENT", "DTEND:20240305T090000Z", "DTSTART:20240305T090000Z",
                                             "SUMMARY;LANGUAGE=it-IT:Rossi don Mario - Battesimo : Bianchi\\, Verdi"}
                                 + fixedLines + QStringList{"END:VEVENT"};
    QCOMPARE(lines, expected);
}

void TestICalendar::blockWithEveryProperty()
{
    // Only the free texts are made safe; the other values go as they stand.
    const EventoICal event{"C;1", "D;1\nD2", "S;1", "E;1", "T;1", "L;1", "P;1", "R;1", "Q;1", "U;1", "O;1", "I;1"};
    // The values are given by position, so this test also depends on the order of EventoICal's
    // members: S is the start and comes third there, but its line follows E and T here. Each value
    // holds a semicolon, which shows where escaping takes place: in description, location and
    // summary it becomes an escaped comma, elsewhere it stays.
    const QStringList expected = QStringList({"BEGIN:VEVENT", "CREATED:C;1", "DESCRIPTION:D\\,1\\nD2", "DTEND:E;1", "DTSTAMP:T;1",
                                              "DTSTART:S;1", "LAST-MODIFIED:L;1", "LOCATION:P\\,1", "PRIORITY:R;1",
                                              "SEQUENCE:Q;1", "SUMMARY;LANGUAGE=it-IT:U\\,1", "OPAQUE:O;1", "UID:I;1"})
                                 + fixedLines + QStringList{"END:VEVENT"};
    QCOMPARE(crlfLines(BloccoEvento(event)), expected);
    // An event with nothing set still gives the frame and the fixed lines, with no property left
    // without a value.
    QCOMPARE(crlfLines(BloccoEvento({})), QStringList{"BEGIN:VEVENT"} + fixedLines + QStringList{"END:VEVENT"});
}

void TestICalendar::aWholeDayHasDatesForValues()
{
    EventoICal event;
    // The flag adds VALUE=DATE to the start and the end only; DTSTAMP keeps its date and time in
    // UTC.
    event.giornoIntero = true;
    event.dtStart = DataICal(QDate(2024, 12, 31));
    // The end of a whole-day event is the first day after it, so 31 December alone ends on 1
    // January.
    event.dtEnd = DataICal(QDate(2025, 1, 1));
    event.dtStamp = QStringLiteral("20240315T103000Z");
    QCOMPARE(crlfLines(BloccoEvento(event)),
             QStringList({"BEGIN:VEVENT", "DTEND;VALUE=DATE:20250101", "DTSTAMP:20240315T103000Z", "DTSTART;VALUE=DATE:20241231"})
                 + fixedLines + QStringList{"END:VEVENT"});
    QCOMPARE(DataICal(QDate(987, 3, 5)), QStringLiteral("9870305"));
}

void TestICalendar::longLinesAreFolded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("physicalLines");
    // "SUMMARY:" is 8 bytes: 67 more fill the first line exactly.
    QTest::newRow("75 bytes, one line") << QString(67, u'x') << 1;
    // 8 + 68 = 76 bytes, one past the limit: the last letter goes to a second line.
    QTest::newRow("76 bytes, two lines") << QString(68, u'x') << 2;
    // 8 + 66 = 74 bytes leave room for one more, but the next letter needs two, so it moves whole
    // to the second line.
    QTest::newRow("a letter of two bytes across the edge") << QString(66, u'x') + QStringLiteral("èèè") << 2;
    // 73 bytes are taken and two are free; the four-byte character, a surrogate pair in a QString,
    // can't be divided and moves on.
    QTest::newRow("a character of four bytes across the edge") << QString(65, u'x') + QStringLiteral("🙏🙏") << 2;
    // The backslash would be byte 75 and its comma byte 76: the pair moves together, and the first
    // line stays at 74.
    QTest::newRow("an escaped comma across the edge") << QString(66, u'x') + QStringLiteral("\\,yy") << 2;
    // The first two backslashes are one escape and fill bytes 74 and 75; the third belongs to the
    // comma and opens the second line with it.
    QTest::newRow("an escaped backslash, then a comma, at the edge") << QString(65, u'x') + QStringLiteral("\\\\\\,") << 2;
    // The space that opens a continuation counts towards its 75 bytes, leaving 74 for text. Of 408
    // bytes the first line takes 75, and the other 333 need five more lines.
    QTest::newRow("400 letters") << QString(400, u'a') << 6;
    // The first line has 67 bytes free and takes 33 letters, 66 bytes. Each continuation holds 37,
    // so the remaining 267 letters need eight lines, nine in all.
    QTest::newRow("300 accented letters, 600 bytes") << QString(300, u'à') << 9;
}

void TestICalendar::longLinesAreFolded()
{
    QFETCH(QString, value);
    QFETCH(int, physicalLines);
    // The value is passed already escaped: RigaICal folds it but must not escape it again, or the
    // unfolded text would differ at the end.
    const QString line = RigaICal(QStringLiteral("SUMMARY:"), value);
    const QStringList lines = crlfLines(line);
    QCOMPARE(lines.size(), physicalLines);
    QString unfolded;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // The limit is in UTF-8 bytes, not in QChars: an accented letter counts two.
        const QByteArray bytes = lines[k].toUtf8();
        QVERIFY2(bytes.size() <= 75, qPrintable(QString::number(bytes.size())));
        // No character is cut: the line's bytes are whole UTF-8 on their own.
        QVERIFY(!lines[k].contains(QChar::ReplacementCharacter));
        // A high surrogate at the end would mean a character divided between two lines. The test
        // for an empty line comes first because back() needs at least one character.
        QVERIFY(!lines[k].isEmpty() && !lines[k].back().isHighSurrogate());
        QCOMPARE(k > 0, lines[k].startsWith(u' '));
        // Nor an escape: a line ends with a whole number of backslash pairs.
        const qsizetype trailing =
            lines[k].size() - QString(lines[k]).remove(QRegularExpression(QStringLiteral("\\\\+$"))).size();
        // An odd count means that the last backslash has lost the character it escapes to the next
        // line; two at the end are one whole escape.
        QVERIFY2(trailing % 2 == 0, qPrintable(lines[k]));
        // Only the single space added by the fold is removed, so blanks belonging to the value
        // would survive.
        unfolded += k > 0 ? lines[k].mid(1) : lines[k];
    }
    QCOMPARE(unfolded, QStringLiteral("SUMMARY:") + value);
}

void TestICalendar::freeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");
    QTest::newRow("a semicolon, a comma") << "Messa; poi rinfresco"
                                          << "Messa\\, poi rinfresco";
    QTest::newRow("accents kept, commas escaped") << "Benedizione è più, già"
                                                  << "Benedizione è più\\, già";
    QTest::newRow("a colon and quotes stay") << "Ore 9:30 \"Messa\""
                                             << "Ore 9:30 \"Messa\"";
    QTest::newRow("a line feed") << "Portare:\nle candele"
                                 << "Portare:\\nle candele";
    // The pair must be taken as one break before lone CRs and LFs are looked at, or each would
    // give two.
    QTest::newRow("CR LF is one break") << "uno\r\ndue\r\n"
                                        << "uno\\ndue\\n";
    QTest::newRow("a lone CR") << "uno\rdue"
                               << "uno\\ndue";
    QTest::newRow("two breaks") << "uno\n\ndue"
                                << "uno\\n\\ndue";
    // The typed backslash and n become two backslashes and n, which a reader can tell from a real
    // break. Backslashes have to be doubled before breaks are turned into escapes, or the new ones
    // would be doubled too.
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
    // The value is built as Qt local time, with no zone named; the zone to read it in comes from
    // the row's second column.
    const auto at = [](int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, n, s, ms));
    };
    // 3.870 seconds give 03, not 04: the fraction is cut, not rounded.
    QTest::newRow("UTC, milliseconds dropped") << at(2024, 3, 5, 9, 7, 3, 870) << QByteArray("UTC") << "20240305T090703Z";
    // Rome is one hour ahead of UTC in winter and two in summer, so midnight falls on the previous
    // day at 23:00 here and at 22:00 in the next row.
    QTest::newRow("local midnight in winter, the day before")
        << at(2024, 3, 5) << QByteArray("Europe/Rome") << "20240304T230000Z";
    QTest::newRow("local midnight in summer") << at(2024, 7, 1) << QByteArray("Europe/Rome") << "20240630T220000Z";
    QTest::newRow("new year's eve afternoon") << at(2024, 12, 31, 23, 30) << QByteArray("Europe/Rome") << "20241231T223000Z";
    // New York is five hours behind on that date: 21:15 becomes 02:15 of the 6th.
    QTest::newRow("west of Greenwich, the next day")
        << at(2024, 3, 5, 21, 15) << QByteArray("America/New_York") << "20240306T021500Z";
    // The dataset's dates carry no zone of their own: the wall-clock time is what counts.
    // 02:30 does not exist that night: Qt's zone moves it past the change.
    QTest::newRow("a time the spring change skips") << at(2026, 3, 29, 2, 30) << QByteArray("Europe/Rome") << "20260329T013000Z";
    QTest::newRow("just before the spring change") << at(2026, 3, 29, 1, 59) << QByteArray("Europe/Rome") << "20260329T005900Z";
    // 10:00 marked as UTC is still read as 10:00 in Rome, giving 09:00 UTC.
    QTest::newRow("a zone the value carries is not used")
        << QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC) << QByteArray("Europe/Rome") << "20240305T090000Z";
}

void TestICalendar::utcForm()
{
    QFETCH(QDateTime, local);
    QFETCH(QByteArray, zone);
    QFETCH(QString, form);
    const QTimeZone timeZone(zone);
    // A zone unknown to the system would give a meaningless time; the test stops here and names it
    // instead.
    QVERIFY2(timeZone.isValid(), zone.constData());
    QCOMPARE(DataOraICal(local, timeZone), form);
}

void TestICalendar::writesUtf8AndReplaces_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QByteArray>("written");
    // The mixed breaks must reach the disk unchanged: LF is not turned into CR LF, nor CR LF into
    // LF.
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
    // 500 bytes are more than the new text, so a save that didn't truncate would leave a tail of
    // z.
    old.write(QByteArray(500, 'z'));
    // Closing writes out the buffered bytes before the save; left open, they could land on the
    // file afterwards.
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
    // Confirms the premise on this system: if a folder could be opened for writing, the check that
    // follows would prove nothing.
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    // Stays empty if nothing is thrown, and then the check after the catch fails.
    QString raised;
    try {
        SalvaTestoSuFile(folder, QStringLiteral("BEGIN:VCALENDAR"), false);
    } catch (const std::runtime_error &error) {
        raised = QString::fromUtf8(error.what());
    }
    QVERIFY(!raised.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());

    // The second case is a parent folder that doesn't exist: the save must raise, not create it.
    const QString missing = m_dir.filePath(QStringLiteral("manca/Calendario.ics"));
    // Cleared so that the first message can't satisfy the second check.
    raised.clear();
    try {
        SalvaTestoSuFile(missing, QStringLiteral("BEGIN:VCALENDAR"), false);
    } catch (const std::runtime_error &error) {
        raised = QString::fromUtf8(error.what());
    }
    QVERIFY(!raised.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

void TestICalendar::twoParsersReadEveryTextAndDateBack()
{
    const auto timed = [](const char *uid, const QString &summary, const QString &description, const QString &location) {
        EventoICal e;
        e.uid = QLatin1String(uid);
        e.dtStamp = QStringLiteral("20240315T103000Z");
        e.dtStart = QStringLiteral("20240305T090000Z");
        e.dtEnd = QStringLiteral("20240305T100000Z");
        e.summary = summary;
        e.description = description;
        e.location = location;
        return e;
    };
    // (libical drops the blanks at the end of a value: the text ends with a letter.)
    const QString longText =
        QStringLiteral("Pellegrinaggio a Santa Maria di Leuca, poi à Loreto: ").repeated(6) + QStringLiteral("fine");
    // Between them the texts hold a CR LF, commas, a semicolon, backslashes, a typed backslash and
    // n, a four-byte character and a description long enough to be folded several times.
    QList<EventoICal> events = {
        timed("calendario-1@pievario", QStringLiteral("Rossi don Mario - Battesimo : Luca, Anna e Giò"),
              QStringLiteral("Portare:\r\nle candele, la veste\\bianca"), QStringLiteral("Chiesa di S. Rocco, cripta")),
        timed("calendario-2@pievario", QStringLiteral("Niccolò - Riunione : ordine; del giorno in C:\\verbali\\n"), longText,
              QStringLiteral("Oratorio 🙏")),
    };
    EventoICal day;
    day.uid = QStringLiteral("calendario-3@pievario");
    day.dtStamp = QStringLiteral("20240315T103000Z");
    day.giornoIntero = true;
    day.dtStart = DataICal(QDate(2024, 12, 31));
    day.dtEnd = DataICal(QDate(2025, 1, 1));
    day.summary = QStringLiteral("San Silvestro");
    events << day;
    QString calendar = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:Calendario-Pievario\r\n");
    // Each block already ends with CR LF, so the blocks are joined with nothing between.
    for (const EventoICal &e : events)
        calendar += BloccoEvento(e);
    calendar += QStringLiteral("END:VCALENDAR\r\n");
    const QString path = m_dir.filePath(QStringLiteral("letto.ics"));
    // The line breaks must be kept here, as they separate the properties for the parsers.
    QVERIFY(SalvaTestoSuFile(path, calendar, false));

    const ICalendarReading read = readICalendar(path);
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    // The semicolon is written as a comma; every other character comes back.
    const QStringList expected = {
        QStringLiteral("calendario-1@pievario|20240315T103000Z|20240305T090000Z|20240305T100000Z|"
                       "Rossi don Mario - Battesimo : Luca, Anna e Giò|it-IT|Portare:\nle candele, la veste\\bianca|"
                       "Chiesa di S. Rocco, cripta"),
        QStringLiteral("calendario-2@pievario|20240315T103000Z|20240305T090000Z|20240305T100000Z|"
                       "Niccolò - Riunione : ordine, del giorno in C:\\verbali\\n|it-IT|")
            + longText + QStringLiteral("|Oratorio 🙏"),
        QStringLiteral("calendario-3@pievario|20240315T103000Z|20241231|20250101|San Silvestro|it-IT||"),
    };
    // Both parsers are held to one list, with the fields in the order uid, stamp, start, end,
    // summary, language, description, location. The CR LF in the first description comes back as a
    // single LF, and the whole-day event ends with two empty fields.
    QCOMPARE(readEvents(read.vobject), expected);
    QCOMPARE(readEvents(read.libical), expected);
    for (const QJsonObject &parser : {read.vobject, read.libical}) {
        QCOMPARE(parser.value(QStringLiteral("version")).toString(), QStringLiteral("2.0"));
        QCOMPARE(parser.value(QStringLiteral("prodid")).toString(), QStringLiteral("Calendario-Pievario"));
    }
}

QTEST_GUILESS_MAIN(TestICalendar)
#include "tst_icalendar.moc"
