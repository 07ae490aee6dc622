// The dispatcher and this computer's request row: earlier rows replaced, other
// computers' rows left alone, the printing options carried over, the keys
// read from the data module's current rows, and the busy pointer until the
// report program shows itself.

#include "Dataset.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "PrintFixture.h"
#include "ProgramPlaces.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Has to be the computer name the test platform gives after a reset, since the tests look for the
// dispatcher's rows under it.
const QString own = QStringLiteral("PC-PROVA");

// Writes a request without going through the dispatcher. The query 'select 1' serves as a mark: a
// row that still has it was not rewritten by a print.
void insertRequest(Tform_DB &db, const QString &computer, const QString &report)
{
    db.Connessione.execute(QStringLiteral("insert into TempStampa (NomeComputer, NomeReport, Query) values (?, ?, 'select 1')"),
                           {computer, report});
}

} // namespace

// init() and cleanup() run around each test, so each one gets a new archive copy and a new data
// module. The fixture is declared after the platform and is therefore destroyed before it.
class TestPrintDispatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void twoPrintsLeaveOneRow();
    void everyEarlierRowOfThisComputerGoes();
    void anotherComputersRowSurvives();
    void theInstalledProgramNamesTheUsersTemplateFirst();
    void options_data();
    void options();
    void missingKey_data();
    void missingKey();
    void busyFromTheClickUntilTheReportProgramShows();
    void aProgramThatCannotStartGivesThePointerBack();

private:
    TestPlatform m_platform;
    std::unique_ptr<PrintFixture> m_fixture;
};

void TestPrintDispatcher::init()
{
    // The reset comes first: the report program is written to the platform's program folder, and
    // the fixture takes its computer name from the platform.
    m_platform.reset();
    // The pointer an earlier print left busy, waiting for its report program.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // Override cursors are stacked and each call removes one, so a single restore might leave
    // another below.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    PrintFixture::createReportProgram();
    m_fixture = std::make_unique<PrintFixture>();
    // When init() fails, Qt Test does not run the test function, so the tests can use the fixture
    // without checking it.
    QVERIFY(m_fixture->isValid());
}

void TestPrintDispatcher::cleanup()
{
    m_fixture.reset();
}

// The second print must replace the row of the first: the one row left names the template of
// report 6. The total count shows that nothing was left under another name, and the two starts
// that each print launched the program.
void TestPrintDispatcher::twoPrintsLeaveOneRow()
{
    richiediStampa(m_fixture->db(), 2);
    richiediStampa(m_fixture->db(), 6);
    const QList<QVariantMap> rows = m_fixture->requestRows(own);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value("NomeReport").toString(), Platform::programFolder() + QStringLiteral("CertificatoBattesimo.rpt"));
    QCOMPARE(m_fixture->requestCount(), 1);
    QCOMPARE(m_platform.launcher().starts().size(), 2);
}

// Rows left by a program that stopped half-way, and one whose name differs only in
// case: the report program would find them all, since names compare so.
void TestPrintDispatcher::everyEarlierRowOfThisComputerGoes()
{
    insertRequest(m_fixture->db(), own, QStringLiteral("vecchio-1.rpt"));
    insertRequest(m_fixture->db(), own, QStringLiteral("vecchio-2.rpt"));
    insertRequest(m_fixture->db(), own.toLower(), QStringLiteral("vecchio-3.rpt"));
    // Checks the starting point: all three rows are found, so the engine does compare names
    // without regard to case and the lower-case row is a real case to clear.
    QCOMPARE(m_fixture->requestRows(own).size(), 3);
    richiediStampa(m_fixture->db(), 25);
    const QList<QVariantMap> rows = m_fixture->requestRows(own);
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.first().value("NomeReport").toString().endsWith(QLatin1String("/CertificatoMorte.rpt")));
    QCOMPARE(m_fixture->requestCount(), 1);
}

void TestPrintDispatcher::anotherComputersRowSurvives()
{
    const QString other = QLatin1String(PrintFixture::otherComputer);
    insertRequest(m_fixture->db(), other, QStringLiteral("/altrove/Avvisi.rpt"));
    // Two prints, so both writing the first row of this computer and replacing it are shown to
    // spare the other one. The final total of 2 is their row and ours.
    richiediStampa(m_fixture->db(), 38);
    richiediStampa(m_fixture->db(), 1);
    const QList<QVariantMap> theirs = m_fixture->requestRows(other);
    QCOMPARE(theirs.size(), 1);
    QCOMPARE(theirs.first().value("NomeReport").toString(), QStringLiteral("/altrove/Avvisi.rpt"));
    QCOMPARE(theirs.first().value("Query").toString(), QStringLiteral("select 1"));
    QCOMPARE(m_fixture->requestRows(own).size(), 1);
    QCOMPARE(m_fixture->requestCount(), 2);
}

// Installed, the request names the technician's own template in the user's
// modelli/ when there is one, the delivered one otherwise.
void TestPrintDispatcher::theInstalledProgramNamesTheUsersTemplateFirst()
{
    QTemporaryDir user;
    // Ends in a slash because the template's name is appended directly. The folder itself is never
    // created: the request names the delivered path even though no file is there.
    const QString delivered = user.filePath(QStringLiteral("consegnati/"));
    QFile mark(Platform::programFolder() + ProgramPlaces::markFileName());
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.write(("[Installazione]\nConsegnati=" + delivered + "\n").toUtf8());
    mark.close();
    qputenv("XDG_DATA_HOME", user.path().toUtf8());
    const QString ownTemplate = user.filePath(QStringLiteral("pievario/modelli/CertificatoBattesimo.rpt"));
    QDir().mkpath(QFileInfo(ownTemplate).absolutePath());
    // An empty file is enough, since it only has to exist for its path to be chosen.
    QFile file(ownTemplate);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    richiediStampa(m_fixture->db(), 6);
    const QString battesimo = m_fixture->requestRows(own).value(0).value("NomeReport").toString();
    richiediStampa(m_fixture->db(), 25);
    const QString morte = m_fixture->requestRows(own).value(0).value("NomeReport").toString();
    // Unset before the comparisons: a failing QCOMPARE returns at once and would leave the
    // variable set for the tests that follow.
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(battesimo, ownTemplate);
    QCOMPARE(morte, delivered + QStringLiteral("CertificatoMorte.rpt"));
}

void TestPrintDispatcher::options_data()
{
    QTest::addColumn<bool>("logoPrimaPagina");
    QTest::addColumn<bool>("stampanteDefault");
    QTest::addColumn<qint64>("logoColumn");
    QTest::addColumn<qint64>("setupColumn");
    // The logo is stored as 1 when wanted and 2 when not; Setup is -1 for the printer dialog and 0
    // for the default printer. All four combinations are tried, so an option written to the
    // other's column would show.
    QTest::newRow("logo, printer dialog") << true << false << qint64(1) << qint64(-1);
    QTest::newRow("no logo, default printer") << false << true << qint64(2) << qint64(0);
    QTest::newRow("logo, default printer") << true << true << qint64(1) << qint64(0);
    QTest::newRow("no logo, printer dialog") << false << false << qint64(2) << qint64(-1);
}

void TestPrintDispatcher::options()
{
    QFETCH(bool, logoPrimaPagina);
    QFETCH(bool, stampanteDefault);
    QFETCH(qint64, logoColumn);
    QFETCH(qint64, setupColumn);
    m_fixture->setOption(QStringLiteral("LogoPrimaPagina"), logoPrimaPagina);
    m_fixture->setOption(QStringLiteral("StampanteDefault"), stampanteDefault);
    richiediStampa(m_fixture->db(), 6);
    // Without a request row, value(0) gives an empty map, so the comparisons fail instead of
    // reading past the end of the list.
    const QVariantMap row = m_fixture->requestRows(own).value(0);
    QCOMPARE(row.value("LogoPrimaPagina"), QVariant(logoColumn));
    QCOMPARE(row.value("Setup"), QVariant(setupColumn));
}

// The callers print only a record that is there; when one is not, the key is 0
// and the report finds nothing.
void TestPrintDispatcher::missingKey_data()
{
    QTest::addColumn<int>("number");
    // The query the window left; empty when it is closed.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("ending");
    QTest::newRow("no faithful shown") << 2 << QStringLiteral("select * from Fedeli where Id = 999") << QStringLiteral(" WHERE Fedeli.ID = 0");
    QTest::newRow("no marriage shown") << 8 << QStringLiteral("select * from FedeliMatrimoni where Id = 999")
                                       << QStringLiteral(" WHERE FedeliMatrimoni.ID = 0");
    // Here the marriage is found but its second spouse is null. Only that key becomes 0, while the
    // marriage keeps its 7.
    QTest::newRow("marriage without second spouse")
        << 39 << QStringLiteral("select Id, Coniuge1_id, null as Coniuge2_id from FedeliMatrimoni where Id = 7")
        << QStringLiteral(" WHERE FedeliMatrimoni.ID = 7 and Fedeli.Id=0");
    QTest::newRow("faithful query closed") << 26 << QString() << QStringLiteral(" WHERE Fedeli.ID = 0");
}

void TestPrintDispatcher::missingKey()
{
    QFETCH(int, number);
    QFETCH(QString, query);
    QFETCH(QString, ending);
    Tform_DB &db = m_fixture->db();
    // Reports 2 and 26 take their key from the faithful shown, the other two numbers in the table
    // from the marriage.
    Dataset *shown = number == 2 || number == 26 ? db.TableFedeli : db.TableFedeliMatrimoni;
    if (query.isEmpty()) {
        shown->close();
    } else {
        shown->setSql(query);
        shown->open();
    }
    richiediStampa(db, number);
    const QString sql = m_fixture->requestRows(own).value(0).value("Query").toString();
    // On failure only the last 80 characters are printed, the part that holds the WHERE clause.
    QVERIFY2(sql.endsWith(ending), qPrintable(sql.right(80)));
    // Runs the stored query as a subquery. This shows that the engine accepts the text and that
    // the key 0 matches nothing; rows() would end the run if the Cognome column were missing.
    QCOMPARE(m_fixture->rows(QStringLiteral("Select * from (") + sql + u')', {QStringLiteral("Cognome")}), QStringList());
}

void TestPrintDispatcher::busyFromTheClickUntilTheReportProgramShows()
{
    // A pointer left over from an earlier test would make the check after the print pass for the
    // wrong reason.
    QVERIFY(!QGuiApplication::overrideCursor());
    richiediStampa(m_fixture->db(), 6);
    QCOMPARE(m_platform.launcher().starts().size(), 1);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // The report program's window takes the focus: the pointer is normal again,
    // and stays so when the focus comes and goes afterwards.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The signals are emitted by hand, so no window has to gain or lose the focus. The second
    // Inactive must find nothing more to restore.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPrintDispatcher::aProgramThatCannotStartGivesThePointerBack()
{
    // Removes the program init() created, and the removal itself is checked: with the file still
    // there, the print would start normally.
    QVERIFY(QFile::remove(PrintDispatcher::reportProgramPath()));
    // The answer is prepared before the print, because the message comes up during the call.
    // Exactly one message must be logged, and no busy pointer may remain, since no report program
    // will ever take the focus.
    m_platform.messages().answer(QMessageBox::Ok);
    richiediStampa(m_fixture->db(), 6);
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The tests need a running application object: they emit qGuiApp's signals and read the override
// cursor.
QTEST_MAIN(TestPrintDispatcher)
#include "tst_print_dispatcher.moc"
