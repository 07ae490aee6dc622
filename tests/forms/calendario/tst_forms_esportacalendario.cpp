// "Esporta Cal." of the calendar list, pressed as the secretary presses it:
// the entries shown, in the list's order, written to the file chosen; the
// file read back by two independent iCalendar parsers. The entries are the
// fixture's, in the computer's zone, whichever it is: the tests run under
// several.

#include "CalendarSearch.h"
#include "CalendarioFixture.h"
#include "Dataset.h"
#include "ICalendarReader.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TextHelpers.h"
#include "TfrmGrigliaCalendario.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Presses the list's export button with the save dialog and message boxes answered from a script,
// then checks the file written and what the user was told. The strings and helpers here rebuild
// the expected text, so a change in the export's format must be repeated in them. Qt Test runs
// init and cleanup around each test and data row, giving each a new fixture and temporary folder.
// Scripts are queued before the button is pressed; cleanup then checks for message failures and
// for answers left pending. The last test compares what two parsers read instead of raw text.
const QString header = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:Calendario-Pievario\r\n");
const QString fixedLines = QStringLiteral("X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\nX-MICROSOFT-CDO-IMPORTANCE:1\r\n"
                                          "X-MICROSOFT-DISALLOW-COUNTER:FALSE\r\nX-MS-OLK-ALLOWEXTERNCHECK:TRUE\r\n"
                                          "X-MS-OLK-AUTOFILLLOCATION:FALSE\r\nX-MS-OLK-CONFTYPE:0\r\n");

// A file that cannot be opened yields a marker text, so a comparison fails visibly and a missing
// file is not taken for an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A wall-clock time of this computer's zone as the UTC value of the file.
QString utc(const QDate &day, const QTime &time)
{
    // QDateTime takes day and time as local; toUTC shifts them, possibly across midnight. One hour
    // east of UTC, 31 December 2024 at 23:30 becomes 20241231T223000Z. The quotes keep T and Z as
    // literal letters.
    return QDateTime(day, time).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// The test clock's day at midnight and its time, as the export stamps them.
QString created()
{
    // Local midnight, not UTC midnight: one hour east of UTC this gives 20240314T230000Z, a date
    // one day earlier.
    return utc(QDate(2024, 3, 15), QTime(0, 0));
}
QString stamp()
{
    return utc(QDate(2024, 3, 15), QTime(10, 30));
}

// An event with a time as the export writes it, created and stamped by the test clock.
QString eventBlock(int id, const QString &start, const QString &summary)
{
    // %1 stands twice, because an event with a time ends at the moment it starts. The texts go
    // through one arg call with several strings, which replaces the markers in a single pass, so a
    // percent sign followed by a digit inside a summary is left alone.
    return QStringLiteral("BEGIN:VEVENT\r\nCREATED:%3\r\nDTEND:%1\r\nDTSTAMP:%4\r\nDTSTART:%1\r\n"
                          "SUMMARY;LANGUAGE=it-IT:%2\r\nUID:calendario-%5@pievario\r\n")
               .arg(start, summary, created(), stamp(), QString::number(id))
           + fixedLines + QStringLiteral("END:VEVENT\r\n");
}

} // namespace

class TestEsportaCalendario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theEntriesShownInTheirOrder();
    void anEmptyListGivesACalendarWithoutEvents();
    void theDialogAndTheName_data();
    void theDialogAndTheName();
    void cancelledWritesNothing();
    void aFileThatCannotBeWrittenIsTold();
    void aDayWithoutATimeIsAWholeDayEvent();
    void twoParsersReadTheTextsAndDatesIntact();

private:
    TfrmGrigliaCalendario &list() const { return *frmGrigliaCalendario; }
    CalendarSearch &group() const { return *frmGrigliaCalendario->GroupBox1; }
    // "Esporta Cal." with the save dialog answered by 'path'.
    void exportTo(const QString &path);

    TestPlatform m_platform;
    int m_told = 0; // the messages shown up to the end of the last export
    std::unique_ptr<CalendarioFixture> m_fixture;
    // Replaced at the next init, which removes the earlier folder with its files; no test sees
    // another's export.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestEsportaCalendario::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<CalendarioFixture>();
    QVERIFY(m_fixture->isValid());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    activate(list());
}

void TestEsportaCalendario::cleanup()
{
    // The fixture goes first, so that the checks below also cover whatever is reported while it is
    // torn down.
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // An answer queued by a test but never asked for shows up here, for instance when the export
    // does not tell where the file went.
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestEsportaCalendario::exportTo(const QString &path)
{
    // The dialog and the message appear while the button is being pressed, so both replies must be
    // queued beforehand, in this order.
    m_platform.messages().choice(path);
    // The user is told where the file went.
    const QString written = EstensioneFile(QFileInfo(path).fileName()).isEmpty() ? path + QStringLiteral(".ics") : path;
    // The expected name gains .ics only when the file name alone has no extension: "calendario."
    // becomes "calendario..ics", while the dot in "mario.rossi/calendario" does not count. The
    // folder is shown with the system's own separators.
    m_platform.messages().answer(QStringLiteral("Il calendario è stato salvato in %1.").arg(QDir::toNativeSeparators(written)),
                                 QMessageBox::Ok);
    press(list(), "spdEsportaCal");
    m_told = m_platform.messages().log().size();
}

void TestEsportaCalendario::theEntriesShownInTheirOrder()
{
    // Rossi's entries from April: newest first, as the list shows them.
    QTest::keyClicks(group().Edit1, QStringLiteral("ros"));
    typeDate(group().MaskEdit1, QStringLiteral("01042024"));
    QTest::keyClick(group().MaskEdit1, Qt::Key_Return);
    // An entry without type or note keeps the separators of its summary.
    m_fixture->archive().execute(QStringLiteral("update Calendario set TipologiaCalendario = null, Note = '' where Id = 3"));
    // The update went straight to the archive; the open list has to be read again before the
    // export can show it.
    m_fixture->entries()->requery();
    // A known current entry, so that the last check can tell whether the export, having gone
    // through the rows, comes back to it.
    QVERIFY(m_fixture->entries()->locate(QStringLiteral("Id"), 4));
    const QString path = m_dir->filePath(QStringLiteral("Calendario.ics"));
    exportTo(path);
    // Comparing the whole text also fixes line ends, event order and the absence of extra events.
    // For entry 3 the empty type and note leave " - " and " : " side by side, hence two blanks
    // before the colon and one after it.
    QCOMPARE(QString::fromUtf8(contents(path)),
             header
                 + eventBlock(4, utc(QDate(2024, 12, 31), QTime(23, 30)),
                              QStringLiteral("Rossi don Mario - Riunione : Veglia di fine anno"))
                 + eventBlock(3, utc(QDate(2024, 5, 3), QTime(10, 0)), QStringLiteral("Rossi don Mario -  : "))
                 + QStringLiteral("END:VCALENDAR\r\n"));
    QCOMPARE(m_platform.messages().log().size(), m_told);
    // The list stays as it was.
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{4, 3}));
    QCOMPARE(m_fixture->entries()->fieldByName(QStringLiteral("Id"))->asInteger(), 4);
}

void TestEsportaCalendario::anEmptyListGivesACalendarWithoutEvents()
{
    QTest::keyClicks(group().Edit1, QStringLiteral("Zz"));
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    // Makes sure the search really matched nothing; otherwise the test would not reach the empty
    // case.
    QCOMPARE(m_fixture->entries()->recordCount(), 0);
    const QString path = m_dir->filePath(QStringLiteral("vuoto.ics"));
    exportTo(path);
    QCOMPARE(contents(path), QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:Calendario-Pievario\r\nEND:VCALENDAR\r\n"));
}

void TestEsportaCalendario::aDayWithoutATimeIsAWholeDayEvent()
{
    // The Te Deum of 1 January 2025 has no time: the whole day, in any zone.
    QTest::keyClicks(group().Edit3, QStringLiteral("Te Deum"));
    QTest::keyClick(group().Edit3, Qt::Key_Return);
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{5}));
    const QString path = m_dir->filePath(QStringLiteral("Calendario.ics"));
    exportTo(path);
    // eventBlock does not fit here: the dates carry VALUE=DATE and are not converted to UTC. The
    // end is exclusive, so one day, 20250101, ends on 20250102. CREATED and DTSTAMP remain UTC
    // moments.
    QCOMPARE(QString::fromUtf8(contents(path)),
             header + QStringLiteral("BEGIN:VEVENT\r\nCREATED:") + created()
                 + QStringLiteral("\r\nDTEND;VALUE=DATE:20250102\r\nDTSTAMP:") + stamp()
                 + QStringLiteral("\r\nDTSTART;VALUE=DATE:20250101\r\n"
                                  "SUMMARY;LANGUAGE=it-IT:D'Amico don Luca - Battesimo : Te Deum\r\n"
                                  "UID:calendario-5@pievario\r\n")
                 + fixedLines + QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n"));
}

void TestEsportaCalendario::theDialogAndTheName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("a name without extension") << "calendario"
                                              << "calendario.ics";
    QTest::newRow("a name ending in a dot") << "calendario."
                                            << "calendario..ics";
    QTest::newRow("another extension kept") << "calendario.txt"
                                            << "calendario.txt";
    QTest::newRow("a dot in a folder's name only") << "mario.rossi/calendario"
                                                   << "mario.rossi/calendario.ics";
}

void TestEsportaCalendario::theDialogAndTheName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // Made for every row, though only the last one writes there, because the count below looks
    // into both folders.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("mario.rossi")));
    exportTo(m_dir->filePath(chosen));
    QVERIFY2(QFileInfo::exists(m_dir->filePath(written)), qPrintable(written));
    QVERIFY(contents(m_dir->filePath(written)).startsWith("BEGIN:VCALENDAR\r\n"));
    // Exactly one file in the two folders together: the export must not also leave one under the
    // name as chosen when it adds the extension.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size()
                 + QDir(m_dir->filePath(QStringLiteral("mario.rossi"))).entryList(QDir::Files).size(),
             1);
    // The dialog proposed Calendario.ics, for iCalendar files.
    const FileChoice &asked = m_platform.messages().choices().last();
    QCOMPARE(asked.kind, FileChoice::SaveFile);
    // The folder field holds the whole proposed path, of which only the last part is known
    // beforehand.
    QCOMPARE(QFileInfo(asked.folder).fileName(), QStringLiteral("Calendario.ics"));
    QCOMPARE(asked.filter, QStringLiteral("File iCalendar|*.ics"));
}

void TestEsportaCalendario::cancelledWritesNothing()
{
    // An empty path stands for a cancelled dialog. No message answer is queued, since none is
    // expected.
    m_platform.messages().choice(QString());
    press(list(), "spdEsportaCal");
    QCOMPARE(m_platform.messages().choices().size(), 1);
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestEsportaCalendario::aFileThatCannotBeWrittenIsTold()
{
    const QString path = m_dir->filePath(QStringLiteral("manca/Calendario.ics"));
    QFile probe(path);
    // Proves the premise first: the folder "manca" does not exist, and opening a file for writing
    // does not create it.
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    m_platform.messages().choice(path);
    // Queued without a text, because the message includes the system's reason, which varies; its
    // parts are checked from the log below.
    m_platform.messages().answer(QMessageBox::Ok);
    press(list(), "spdEsportaCal");
    QCOMPARE(m_platform.messages().log().size(), 1);
    const Message &told = m_platform.messages().log().first();
    QCOMPARE(told.caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(told.icon, QMessageBox::Critical);
    const QStringList lines = told.text.split(u'\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Il calendario non è stato salvato in %1:").arg(path));
    // The system's reason, whatever its language.
    QVERIFY(!lines[1].trimmed().isEmpty());
    QCOMPARE(lines[2], QStringLiteral("Scegliere un'altra cartella o un altro nome e riprovare."));
    QVERIFY(!QFileInfo::exists(path));
}

void TestEsportaCalendario::twoParsersReadTheTextsAndDatesIntact()
{
    // A note on two lines, with commas; a backslash and a semicolon; a note
    // long enough to be folded, with accented letters.
    m_fixture->archive().execute(QStringLiteral(
        "update Calendario set Note = 'Battesimo di Luca, Anna e Giò' || char(13) || char(10) || 'portare le candele' "
        "where Id = 1"));
    // After the C++ escapes the note holds single backslashes, as in C:\verbali\n2024. Its \n
    // would be read back as a line break if the export did not double the backslash. The semicolon
    // is expected back as a comma.
    m_fixture->archive().execute(
        QStringLiteral("update Calendario set Note = 'Consiglio; ordine del giorno in C:\\verbali\\n2024', "
                       "Clero = 'Niccolò don Pietro' where Id = 2"));
    // (libical drops the blanks at the end of a value: the note ends with a letter.)
    const QString longNote =
        QStringLiteral("Veglia di preghiera, poi processione fino alla cappella di Santa Lucìa. ").repeated(3)
        + QStringLiteral("Fine");
    // The note is 220 characters long, well over the 75 bytes at which iCalendar lines are folded.
    // It is placed between SQL quotes as it stands, so it must not contain an apostrophe.
    m_fixture->archive().execute(QStringLiteral("update Calendario set Note = '%1' where Id = 4").arg(longNote));
    m_fixture->entries()->requery();
    // Both limits are included: entries 1 and 2 fall on the first day and entry 5 on the last.
    typeDate(group().MaskEdit1, QStringLiteral("05032024"));
    typeDate(group().MaskEdit2, QStringLiteral("01012025"));
    QTest::keyClick(group().MaskEdit2, Qt::Key_Return);
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{5, 4, 3, 2, 1}));
    const QString path = m_dir->filePath(QStringLiteral("Calendario.ics"));
    exportTo(path);
    // Looks for the UTF-8 bytes of ò in the file itself, before a parser has decoded anything.
    QVERIFY(contents(path).contains("Niccol\xc3\xb2 don Pietro"));

    const ICalendarReading read = readICalendar(path);
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    const auto event = [](int id, const QString &start, const QString &end, const QString &summary) {
        // One line per event, in the form readEvents returns: UID, stamp, start, end, summary and
        // language, then two fields expected empty.
        return QStringLiteral("calendario-%1@pievario|%2|%3|%4|%5|it-IT||")
            .arg(QString::number(id), stamp(), start, end, summary);
    };
    // The year comes last so that it can default to 2024, the year of every timed entry here.
    const auto at = [](int m, int d, int h, int n, int y = 2024) { return utc(QDate(y, m, d), QTime(h, n)); };
    const QStringList expected = {
        event(5, QStringLiteral("20250101"), QStringLiteral("20250102"),
              QStringLiteral("D'Amico don Luca - Battesimo : Te Deum")),
        event(4, at(12, 31, 23, 30), at(12, 31, 23, 30), QStringLiteral("Rossi don Mario - Riunione : ") + longNote),
        event(3, at(5, 3, 10, 0), at(5, 3, 10, 0), QStringLiteral("Rossi don Mario - Matrimonio : Verdi - Neri")),
        event(2, at(3, 5, 18, 0), at(3, 5, 18, 0),
              QStringLiteral("Niccolò don Pietro - Riunione : Consiglio, ordine del giorno in C:\\verbali\\n2024")),
        event(1, at(3, 5, 9, 30), at(3, 5, 9, 30),
              QStringLiteral("Rossi don Mario - Battesimo : Battesimo di Luca, Anna e Giò\nportare le candele")),
    };
    // Each parser is held to the same list on its own, so a failure shows which one disagrees. The
    // CR LF of entry 1's note must come back as a single line feed.
    QCOMPARE(readEvents(read.vobject), expected);
    QCOMPARE(readEvents(read.libical), expected);
}

// Supplies main with the application object the windows need. The moc file is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestEsportaCalendario)
#include "tst_forms_esportacalendario.moc"
