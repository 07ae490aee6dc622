// "Esporta Cal." of the calendar list, pressed as the secretary presses it:
// the entries shown, in the list's order, written to the file chosen; the
// file read back by a real iCalendar parser. The entries are the fixture's;
// the tests run in UTC, so a local time is its own UTC form.

#include "CalendarSearch.h"
#include "CalendarioFixture.h"
#include "Dataset.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TextHelpers.h"
#include "TfrmGrigliaCalendario.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString header = QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:Calendario-Pievario\n");
const QString fixedLines = QStringLiteral("X-MICROSOFT-CDO-BUSYSTATUS:BUSY\nX-MICROSOFT-CDO-IMPORTANCE:1\n"
                                          "X-MICROSOFT-DISALLOW-COUNTER:FALSE\nX-MS-OLK-ALLOWEXTERNCHECK:TRUE\n"
                                          "X-MS-OLK-AUTOFILLLOCATION:FALSE\nX-MS-OLK-CONFTYPE:0\n");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An event as the export writes it, created on the test clock's day.
QString eventBlock(const QString &start, const QString &summary)
{
    return QStringLiteral("BEGIN:VEVENT\nCREATED:20240315T000000Z\nDTEND:%1\nDTSTART:%1\nSUMMARY;LANGUAGE=it-IT:%2\n")
               .arg(start, summary)
           + fixedLines + QStringLiteral("END:VEVENT\n");
}

// Reads an iCalendar file with Debian's python3-icalendar and gives back what
// it understood, as JSON: the calendar's properties, the errors it collected
// and, per event, its summary, language, start and end.
const char *const parserScript = R"(
import json, sys
try:
    import icalendar
except ImportError:
    sys.exit(3)
with open(sys.argv[1], 'rb') as f:
    calendar = icalendar.Calendar.from_ical(f.read())
errors = [str(e) for c in calendar.walk() for e in c.errors]
events = []
for e in calendar.walk('VEVENT'):
    events.append({'summary': str(e['SUMMARY']), 'language': e['SUMMARY'].params.get('LANGUAGE', ''),
                   'start': e.decoded('DTSTART').strftime('%Y-%m-%d %H:%M:%S %z'),
                   'end': e.decoded('DTEND').strftime('%Y-%m-%d %H:%M:%S %z')})
print(json.dumps({'version': str(calendar['VERSION']), 'prodid': str(calendar['PRODID']), 'errors': errors,
                  'events': events}))
)";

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
    void aRealParserReadsTheTextsIntact();

private:
    TfrmGrigliaCalendario &list() const { return *frmGrigliaCalendario; }
    CalendarSearch &group() const { return *frmGrigliaCalendario->GroupBox1; }
    // "Esporta Cal." with the save dialog answered by 'path'.
    void exportTo(const QString &path);

    TestPlatform m_platform;
    int m_told = 0; // the messages shown up to the end of the last export
    std::unique_ptr<CalendarioFixture> m_fixture;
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
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestEsportaCalendario::exportTo(const QString &path)
{
    m_platform.messages().choice(path);
    // The user is told where the file went.
    const QString written = EstensioneFile(QFileInfo(path).fileName()).isEmpty() ? path + QStringLiteral(".ics") : path;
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
    m_fixture->entries()->requery();
    QVERIFY(m_fixture->entries()->locate(QStringLiteral("Id"), 4));
    const QString path = m_dir->filePath(QStringLiteral("Calendario.ics"));
    exportTo(path);
    QCOMPARE(
        QString::fromUtf8(contents(path)),
        header
            + eventBlock(QStringLiteral("20241231T233000Z"), QStringLiteral("Rossi don Mario - Riunione : Veglia di fine anno"))
            + eventBlock(QStringLiteral("20240503T100000Z"), QStringLiteral("Rossi don Mario -  : "))
            + QStringLiteral("\nEND:VCALENDAR"));
    QCOMPARE(m_platform.messages().log().size(), m_told);
    // The list stays as it was.
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{4, 3}));
    QCOMPARE(m_fixture->entries()->fieldByName(QStringLiteral("Id"))->asInteger(), 4);
}

void TestEsportaCalendario::anEmptyListGivesACalendarWithoutEvents()
{
    QTest::keyClicks(group().Edit1, QStringLiteral("Zz"));
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    QCOMPARE(m_fixture->entries()->recordCount(), 0);
    const QString path = m_dir->filePath(QStringLiteral("vuoto.ics"));
    exportTo(path);
    QCOMPARE(contents(path), QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:Calendario-Pievario\n\nEND:VCALENDAR"));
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
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("mario.rossi")));
    exportTo(m_dir->filePath(chosen));
    QVERIFY2(QFileInfo::exists(m_dir->filePath(written)), qPrintable(written));
    QVERIFY(contents(m_dir->filePath(written)).startsWith("BEGIN:VCALENDAR\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size()
                 + QDir(m_dir->filePath(QStringLiteral("mario.rossi"))).entryList(QDir::Files).size(),
             1);
    // The dialog proposed Calendario.ics, for iCalendar files.
    const FileChoice &asked = m_platform.messages().choices().last();
    QCOMPARE(asked.kind, FileChoice::SaveFile);
    QCOMPARE(QFileInfo(asked.folder).fileName(), QStringLiteral("Calendario.ics"));
    QCOMPARE(asked.filter, QStringLiteral("File iCalendar|*.ics"));
}

void TestEsportaCalendario::cancelledWritesNothing()
{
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
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    m_platform.messages().choice(path);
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

void TestEsportaCalendario::aRealParserReadsTheTextsIntact()
{
    m_fixture->archive().execute(QStringLiteral(
        "update Calendario set Note = 'Battesimo di Luca è già fissato' || char(13) || char(10) || 'portare le candele' "
        "where Id = 1"));
    // A backslash and a semicolon. (This parser reads an escaped backslash
    // followed by an "n" as a line break, against the standard, so the
    // backslash here stands before other letters.)
    m_fixture->archive().execute(
        QStringLiteral("update Calendario set Note = 'Consiglio; ordine del giorno in C:\\verbali\\2024', "
                       "Clero = 'Niccolò don Pietro' where Id = 2"));
    m_fixture->entries()->requery();
    typeDate(group().MaskEdit1, QStringLiteral("05032024"));
    typeDate(group().MaskEdit2, QStringLiteral("05032024"));
    QTest::keyClick(group().MaskEdit2, Qt::Key_Return);
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{2, 1}));
    const QString path = m_dir->filePath(QStringLiteral("Calendario.ics"));
    exportTo(path);
    QVERIFY(contents(path).contains("Niccol\xc3\xb2 don Pietro"));

    QProcess parser;
    parser.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(parserScript), path});
    QVERIFY2(parser.waitForFinished(60000), "the iCalendar parser did not finish");
    if (parser.exitCode() == 3)
        QFAIL(
            "Debian's python3-icalendar is missing: install it (apt-get install python3-icalendar, or scripts/install-deps.sh)");
    QVERIFY2(parser.exitCode() == 0, parser.readAllStandardError().constData());
    const QJsonObject read = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    QCOMPARE(read.value(QStringLiteral("version")).toString(), QStringLiteral("2.0"));
    QCOMPARE(read.value(QStringLiteral("prodid")).toString(), QStringLiteral("Calendario-Pievario"));
    QCOMPARE(read.value(QStringLiteral("errors")).toArray(), QJsonArray());
    QStringList events;
    for (const QJsonValue &e : read.value(QStringLiteral("events")).toArray()) {
        const QJsonObject o = e.toObject();
        events.append(o.value(QStringLiteral("summary")).toString() + u'|' + o.value(QStringLiteral("language")).toString() + u'|'
                      + o.value(QStringLiteral("start")).toString() + u'|' + o.value(QStringLiteral("end")).toString());
    }
    QCOMPARE(events, (QStringList{
                         QStringLiteral("Niccolò don Pietro - Riunione : Consiglio, ordine del giorno in C:\\verbali\\2024|it-IT|"
                                        "2024-03-05 18:00:00 +0000|2024-03-05 18:00:00 +0000"),
                         QStringLiteral("Rossi don Mario - Battesimo : Battesimo di Luca è già fissato\nportare le candele|it-IT|"
                                        "2024-03-05 09:30:00 +0000|2024-03-05 09:30:00 +0000")}));
}

QTEST_MAIN(TestEsportaCalendario)
#include "tst_forms_esportacalendario.moc"
