// The hand-off to the report program: the request stored, the pause, the start of
// "Stampa" from the program folder without arguments, the message when it cannot
// start, and what stops the dispatcher before the start.

#include "Dataset.h"
#include "NumeroStampa.h"
#include "ObservingLauncher.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "PrintFixture.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include "RequestDigest.h"

#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

namespace {

// Name under which the tests look up request rows. None of them sets a computer name, so they
// count on the test platform giving this one after its reset.
const QString own = QStringLiteral("PC-PROVA");

} // namespace

// Each test starts from a fresh fixture and an empty record of starts, because init() runs before
// every test function and every data row.
class TestPrintHandoff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsTheReportProgramAfterTheRequest();
    void reportProgramCannotStart_data();
    void reportProgramCannotStart();
    void databaseErrorStopsBeforeTheStart();
    void numberOutsideTheCatalogueWritesNothing_data();
    void numberOutsideTheCatalogueWritesNothing();
    void printButtonsSetTheNumber();
    void dataModuleButtonRunsTheInstalledDispatcher();

private:
    // A failed QVERIFY returns from this helper only, so the calling test goes on with its own
    // checks after the failure is recorded.
    void checkNothingStarted();

    TestPlatform m_platform;
    // Takes the place of the platform's own launcher during a test, so starts are counted here and
    // not in m_platform.
    ObservingLauncher m_launcher;
    std::unique_ptr<PrintFixture> m_fixture;
};

void TestPrintHandoff::init()
{
    m_platform.reset();
    m_launcher.reset();
    // The callback set by the first test captures that test's local variables by reference. It has
    // to go before another start could call it.
    m_launcher.setOnStart({});
    Platform::setLauncher(&m_launcher);
    PrintFixture::createReportProgram();
    m_fixture = std::make_unique<PrintFixture>();
    QVERIFY(m_fixture->isValid());
}

// The fixture goes first, while the launcher of the test is still installed. The platform's
// launcher is then put back, so Platform does not keep a pointer to a member of this object.
void TestPrintHandoff::cleanup()
{
    m_fixture.reset();
    Platform::setLauncher(&m_platform.launcher());
}

void TestPrintHandoff::checkNothingStarted()
{
    QVERIFY(m_launcher.starts().isEmpty());
    QVERIFY(m_platform.clock().pauses().isEmpty());
    QVERIFY(m_platform.messages().log().isEmpty());
}

// The report program reads the request through a connection of its own: the row
// is stored, and the pause over, before it starts.
void TestPrintHandoff::startsTheReportProgramAfterTheRequest()
{
    // Filled by the callback and compared after the print, so a start that never happens leaves
    // both lists empty and fails the comparisons.
    QList<int> pausesAtStart;
    QStringList reportsAtStart;
    // Runs at the moment of the start, so it copies what has happened up to then. Looking after
    // richiediStampa() returns could not tell a pause before the start from one after it.
    m_launcher.setOnStart([&] {
        pausesAtStart = m_platform.clock().pauses();
        // A second, read-only connection sees committed rows only. A request still inside an open
        // transaction would leave reportsAtStart empty.
        SqliteEngine reportProgram;
        reportProgram.open(m_fixture->archivePath(), Engine::Mode::ReadOnly);
        auto rows = reportProgram.query(QStringLiteral("SELECT * FROM TempStampa where NomeComputer = '") + own + u'\'');
        int nomeReport = 0;
        // The column is found by name because SELECT * follows the order of the table. The loop
        // has no other end, so TempStampa must have a NomeReport column.
        while (rows->column(nomeReport).name != QLatin1String("NomeReport"))
            ++nomeReport;
        while (rows->next())
            reportsAtStart.append(rows->text(nomeReport));
    });
    richiediStampa(m_fixture->db(), 6);

    // The name is joined without a separator, so the folder must already end with one.
    const QString program = Platform::programFolder() + QStringLiteral("Stampa");
    QCOMPARE(PrintDispatcher::reportProgramPath(), program);
    // The digest of the request goes in the environment, not on the command line.
    QCOMPARE(m_launcher.starts().size(), 1);
    const RecordingLauncher::Start start = m_launcher.starts().first();
    QCOMPARE(start.program, program);
    QCOMPARE(start.arguments, QStringList());
    QCOMPARE(start.workingFolder, QString());
    // Comparing the whole key list also shows that no other variable is passed.
    QCOMPARE(start.environment.keys(), QStringList{QLatin1String(RequestDigest::environmentVariable())});
    // Checks the form alone: 64 lower-case hexadecimal digits, that is 32 bytes. The value is not
    // compared with a digest computed here.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(start.environment.first()).hasMatch());
    QCOMPARE(pausesAtStart, QList<int>{150});
    // The same single pause as at the start, so none is added afterwards.
    QCOMPARE(m_platform.clock().pauses(), QList<int>{150});
    QCOMPARE(reportsAtStart, QStringList{Platform::programFolder() + QStringLiteral("CertificatoBattesimo.rpt")});
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestPrintHandoff::reportProgramCannotStart_data()
{
    QTest::addColumn<bool>("installed");
    // How often the launcher is asked: 0 when the missing file is noticed beforehand, 1 when the
    // file is there and the launcher refuses. Both end in the same message.
    QTest::addColumn<int>("attempts");
    QTest::newRow("missing from the program folder") << false << 0;
    QTest::newRow("refused by the system") << true << 1;
}

void TestPrintHandoff::reportProgramCannotStart()
{
    QFETCH(bool, installed);
    QFETCH(int, attempts);
    const QString program = Platform::programFolder() + QStringLiteral("Stampa");
    // init() creates the program again for each data row, so removing it here does not affect the
    // next one.
    if (!installed)
        QVERIFY(QFile::remove(program));
    m_launcher.setStartSucceeds(false);
    // The answer has to be ready before the print, since the message appears inside that call.
    m_platform.messages().answer(QMessageBox::Ok);
    richiediStampa(m_fixture->db(), 2);

    QCOMPARE(m_launcher.starts().size(), attempts);
    const QList<Message> &log = m_platform.messages().log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().text, QStringLiteral("Impossibile avviare il programma di stampa:\n") + program);
    QCOMPARE(log.first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(log.first().icon, QMessageBox::Critical);
    // The pause comes before the attempt, so it is recorded even when nothing starts.
    QCOMPARE(m_platform.clock().pauses(), QList<int>{150});
    // The request is stored all the same.
    QCOMPARE(m_fixture->requestRows(own).size(), 1);
}

// The request row cannot be stored: the data layer's error reaches the caller,
// and neither the pause nor the start follows. The failed row is not left
// pending in the query, so the next print stores its own row only.
void TestPrintHandoff::databaseErrorStopsBeforeTheStart()
{
    Tform_DB &db = m_fixture->db();
    richiediStampa(db, 2);
    // Forgets the start and the pause of the first, successful print, so that
    // checkNothingStarted() judges the second one alone.
    m_launcher.reset();
    m_platform.clock().reset();
    // The trigger makes every insert into TempStampa fail while deletes still work. ABORT undoes
    // the failing statement and leaves earlier ones in place.
    db.Connessione.execute(QStringLiteral(
        "CREATE TRIGGER archivio_pieno BEFORE INSERT ON TempStampa BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));

    NumeroStampa = 6;
    QVERIFY_THROWS_EXCEPTION(SqlError, db.Button2Click());
    checkNothingStarted();
    QCOMPARE(db.TableTempStampa->state(), Dataset::State::Browse);
    // Zero rows, not one: the earlier request of report 2 is already removed when the insert
    // fails.
    QCOMPARE(m_fixture->requestRows(own).size(), 0);

    db.Connessione.execute(QStringLiteral("DROP TRIGGER archivio_pieno"));
    // A third report number, so the name in the row tells this request from those of reports 2 and
    // 6. A leftover of the failed print would show up as a second row.
    richiediStampa(db, 25);
    const QList<QVariantMap> rows = m_fixture->requestRows(own);
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.first().value("NomeReport").toString().endsWith(QLatin1String("/CertificatoMorte.rpt")));
    QCOMPARE(m_launcher.starts().size(), 1);
}

void TestPrintHandoff::numberOutsideTheCatalogueWritesNothing_data()
{
    QTest::addColumn<int>("number");
    // The two values just outside the catalogue, which runs from 1 to 39.
    QTest::newRow("never set") << 0;
    QTest::newRow("after the last") << 40;
}

void TestPrintHandoff::numberOutsideTheCatalogueWritesNothing()
{
    QFETCH(int, number);
    richiediStampa(m_fixture->db(), 6);
    m_launcher.reset();
    m_platform.clock().reset();

    NumeroStampa = number;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_fixture->db().Button2Click());
    checkNothingStarted();
    // The earlier request is still the one of report 6.
    const QList<QVariantMap> rows = m_fixture->requestRows(own);
    // Unlike a failing insert, a wrong number leaves the old row alone, so the number is checked
    // before that row is removed.
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.first().value("NomeReport").toString().endsWith(QLatin1String("/CertificatoBattesimo.rpt")));
}

void TestPrintHandoff::printButtonsSetTheNumber()
{
    // Cleared first, so the 1 found below can only have been set by the call.
    NumeroStampa = 0;
    stampaElencoFedeli(m_fixture->db());
    QCOMPARE(NumeroStampa, 1);
    // value(0) gives an empty map when there is no row, so a missing request fails the comparison
    // instead of reading past the list.
    QVariantMap row = m_fixture->requestRows(own).value(0);
    QCOMPARE(row.value("NomeReport").toString(), Platform::programFolder() + QStringLiteral("Fedeli.rpt"));
    QCOMPARE(row.value("Filtro"), QVariant(qint64(-1)));

    richiediStampa(m_fixture->db(), 27);
    QCOMPARE(NumeroStampa, 27);
    row = m_fixture->requestRows(own).value(0);
    QCOMPARE(row.value("NomeReport").toString(), Platform::programFolder() + QStringLiteral("DichiarazioneGenitoriNubendiMinorenni.rpt"));
    QCOMPARE(m_launcher.starts().size(), 2);
}

void TestPrintHandoff::dataModuleButtonRunsTheInstalledDispatcher()
{
    Tform_DB &db = m_fixture->db();
    // With no dispatcher the button returns quietly: no exception, no row and no start.
    db.setPrintDispatcher({});
    richiediStampa(db, 6);
    checkNothingStarted();
    // Counts the requests without naming a computer, so a row stored under another name would be
    // noticed too.
    QCOMPARE(m_fixture->requestCount(), 0);

    installaStampa(db);
    richiediStampa(db, 6);
    QCOMPARE(m_fixture->requestCount(), 1);
    QCOMPARE(m_launcher.starts().size(), 1);
}

QTEST_MAIN(TestPrintHandoff)
#include "tst_print_handoff.moc"
