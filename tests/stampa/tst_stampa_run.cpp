// The report run, step by step: the silent ends, the errors shown, the request
// read for this computer only, the archive opened read-only, the main SQL, the
// parameter, the binding of the sub-reports, the printer and the landscape
// template, and the export, to PDF and, for a list, to a workbook.

#include "Platform.h"
#include "PrinterChoice.h"
#include "ProgramPlaces.h"
#include "ReadBack.h"
#include "ReportCatalogue.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ReportRun.h"
#include "ReportTemplate.h"
#include "RequestContext.h"
#include "SqlError.h"
#include "PageDump.h"
#include "StampaFixture.h"
#include "TestPlatform.h"
#include "WorkbookReadBack.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

using Outcome = ReportRun::Outcome;

// One row, for ROSSI, so a template's detail prints once. It selects no Logo, so a logo printed by
// a sub-report must come from that sub-report's own data.
const QString person = QStringLiteral("SELECT Cognome, Nome FROM Fedeli WHERE Id = 1");
// UNION ALL keeps equal rows where UNION would merge them into one. With the parish's single row
// this gives 2 rows and the next query 3, so the printed count tells which query a sub-report was
// given.
const QString twoRows = QStringLiteral("SELECT Logo FROM Parrocchia UNION ALL SELECT Logo FROM Parrocchia");
// Built from twoRows, which must stay defined above it: constants of one source file are
// initialised in the order they are written.
const QString threeRows = twoRows + QStringLiteral(" UNION ALL SELECT Logo FROM Parrocchia");

QString key(const char *column)
{
    return QLatin1String(column);
}

// A template whose sub-reports each print the number of rows they were given
// and the logo when they have it: the first sub-report in the report header,
// the others in the summary, in the order of the names.
QString bindingTemplate(const QStringList &names)
{
    // The first arg() replaces all three %1 marks with the name and the second fills %2 with the
    // position. A name holding a percent mark and a digit would upset the second replacement.
    auto subreport = [](const QString &name, int y) {
        return QStringLiteral("<subreport name=\"%1\" x=\"0\" y=\"%2\" width=\"120\" height=\"12\"><reportHeader>"
                              "<image name=\"logo-%1\" field=\"Logo\" x=\"0\" y=\"0\" width=\"15\" height=\"10\"/>"
                              "<text name=\"righe-%1\" x=\"20\" y=\"0\" width=\"90\">{#count} righe</text>"
                              "</reportHeader></subreport>")
            .arg(name)
            .arg(y);
    };
    // Takes the first name unconditionally, so the list must hold at least one.
    QString header = subreport(names.first(), 0);
    QString summary;
    // Sub-reports are 12 high and placed every 14, so they do not overlap: the second name goes to
    // y = 0 of the summary, the third to 14, the fourth to 28.
    for (int i = 1; i < names.size(); ++i)
        summary += subreport(names.at(i), 14 * (i - 1));
    // Both marks are filled by one arg() call with two arguments, which does not look for marks
    // inside the text it has just inserted.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><report version=\"1\"><page size=\"A4\"/>"
                          "<font id=\"n\" family=\"Liberation Sans\" size=\"10\"/>"
                          "<reportHeader>%1</reportHeader>"
                          "<detail><text name=\"cognome\" x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>"
                          "<summary>%2</summary></report>")
        .arg(header, summary);
}

// Gives a template that prints the surname and, in brackets, the parameter Data. When it is not
// declared, both the element and its placeholder are left out and the brackets stay empty, so the
// line reads "ROSSI []".
QString parameterTemplate(bool declared)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><report version=\"1\"><page size=\"A4\"/>%1"
                          "<font id=\"n\" family=\"Liberation Sans\" size=\"10\"/>"
                          "<detail><text name=\"riga\" x=\"0\" y=\"0\" width=\"120\">{Cognome} [%2]</text></detail></report>")
        .arg(declared ? QStringLiteral("<parameter name=\"Data\"/>") : QString(),
             declared ? QStringLiteral("{?Data}") : QString());
}

} // namespace

// The tests share one pattern: write a request into the fixture's archive, queue the answers to
// the windows expected, start a ReportRun, then compare its outcome, the message log and the
// document or exported file. Answers must be queued before start(), because the run shows its
// windows while that call is still going on.
class TestStampaRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void silentEnds_data();
    void silentEnds();
    void errorsAreShownAndEndTheRun_data();
    void errorsAreShownAndEndTheRun();
    void readsThisComputersRequestOnly();
    void nullColumnsKeepTheStartValues();
    void singleRecordReport();
    void theInstalledProgramReadsTheUsersFiles();
    void archiveIsOpenedReadOnly();
    void onlyStatementsThatReadRun_data();
    void onlyStatementsThatReadRun();
    void dateParameter_data();
    void dateParameter();
    void subreportBinding_data();
    void subreportBinding();
    void subreportsBoundOnlyWithDataOrHeader_data();
    void subreportsBoundOnlyWithDataOrHeader();
    void defaultPrinterWithoutDialog();
    void orientationChosenInThePrinterDialog_data();
    void orientationChosenInThePrinterDialog();
    void requestRunsOnlyAsPievarioWroteIt_data();
    void requestRunsOnlyAsPievarioWroteIt();
    void startedByHandShowsTheRequest_data();
    void startedByHandShowsTheRequest();
    void exportPathsRefused_data();
    void exportPathsRefused();
    void exportKinds_data();
    void exportKinds();
    void listExportedToAWorkbook();

private:
    // Replaced before every data row, so files removed, templates added and triggers created by
    // one row do not carry over to the next.
    std::unique_ptr<StampaFixture> m_fixture;
    // Stands in for the windows of the program: it logs the messages shown, gives the queued
    // answers and counts those still pending.
    TestPlatform m_platform;
};

// Runs before each test function and each of its data rows. When the fixture is not valid the
// QVERIFY fails and QtTest does not run the test body.
void TestStampaRun::init()
{
    m_platform.reset();
    // The new fixture is built before the assignment destroys the previous one, so from the second
    // row on both exist for a moment.
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
}

// Each row takes away one thing only. In the first the request does belong to this computer, so
// the missing file alone must end the run; in the second the path is there and only the request is
// somebody else's.
void TestStampaRun::silentEnds_data()
{
    QTest::addColumn<bool>("pathFile");
    QTest::addColumn<QString>("requestOf");
    QTest::newRow("no percorso.txt") << false << Platform::computerName();
    QTest::newRow("no request for this computer") << true << QStringLiteral("ALTRO-PC");
}

void TestStampaRun::silentEnds()
{
    QFETCH(bool, pathFile);
    QFETCH(QString, requestOf);
    // The check on remove() also proves that the fixture had written the file, so the row really
    // tests its absence.
    if (!pathFile)
        QVERIFY(QFile::remove(StampaFixture::programFile(QStringLiteral("percorso.txt"))));
    // The first number is the report in the catalogue, 6 being the baptism certificate, and the
    // second the person it is for. The map then replaces single columns of the request.
    m_fixture->writeCatalogueRequest(6, 1, {{key("NomeComputer"), requestOf}});

    ReportRun run;
    // Having nothing to print is not a failure: the outcome is Ended, the exit code 0, no message
    // is logged and no document is made.
    QCOMPARE(run.start(), Outcome::Ended);
    QCOMPARE(ReportRun::exitCode(Outcome::Ended), 0);
    QVERIFY(m_platform.messages().log().isEmpty());
    QVERIFY(!run.document());
}

void TestStampaRun::errorsAreShownAndEndTheRun_data()
{
    // A null array means that the fixture's own percorso.txt is kept, as in the row for the
    // missing template.
    QTest::addColumn<QByteArray>("pathFile");
    QTest::addColumn<QString>("nomeReport");
    QTest::addColumn<QStringList>("message");
    // What the message says, in parts where the data layer words it; %1 is the
    // program folder of the test.
    QTest::newRow("empty percorso.txt") << QByteArray("\r\n") << QString()
                                        << QStringList{QStringLiteral("Il file %1percorso.txt non indica l'archivio: la prima riga è vuota.")};
    // One mebibyte without a line end, so the whole file is its first line. The message must name
    // the file and say that the line is too long.
    QTest::newRow("a first line that is no path") << QByteArray(1024 * 1024, 'x') << QString()
                                                  << QStringList{QStringLiteral("percorso.txt"),
                                                                 QStringLiteral("più lunga di qualsiasi percorso")};
    QTest::newRow("archive missing") << QByteArray("/non/esiste/archivio.mdb") << QString()
                                     << QStringList{QStringLiteral("Impossibile aprire l'archivio"),
                                                    QStringLiteral("/non/esiste/archivio.mdb"), QStringLiteral("non esiste")};
    QTest::newRow("template missing") << QByteArray() << QStringLiteral("Manca.rpt")
                                      << QStringList{QStringLiteral("Il modello di stampa \"%1Manca.rpt\" non esiste.")};
}

void TestStampaRun::errorsAreShownAndEndTheRun()
{
    QFETCH(QByteArray, pathFile);
    QFETCH(QString, nomeReport);
    QFETCH(QStringList, message);
    // The loop variable is a reference, so the parts are changed in the list itself and the
    // comparisons further down see the real folder.
    for (QString &part : message)
        part.replace(QLatin1String("%1"), Platform::programFolder());
    // The test is for null, not for empty: only a row that gives no content leaves the file as the
    // fixture wrote it.
    if (!pathFile.isNull()) {
        // The file object lives in this block only. Its destructor flushes and closes it before
        // the run reads the path.
        QFile file(StampaFixture::programFile(QStringLiteral("percorso.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(pathFile);
    }
    // With Setup false the run asks for no printer, so the error is the one window it can show
    // here.
    QVariantMap changes{{key("Setup"), false}};
    if (!nomeReport.isEmpty())
        changes.insert(key("NomeReport"), StampaFixture::programFile(nomeReport));
    m_fixture->writeCatalogueRequest(6, 1, changes);
    // Queued before the run starts, since the message waits for its answer inside start(). The
    // pending count of 0 at the end shows that the answer was used.
    m_platform.messages().answer(QMessageBox::Ok);

    ReportRun run;
    QCOMPARE(run.start(), Outcome::Failed);
    QCOMPARE(ReportRun::exitCode(Outcome::Failed), 1);
    QCOMPARE(m_platform.messages().log().size(), 1);
    const Message shown = m_platform.messages().log().first();
    QCOMPARE(shown.caption, QStringLiteral("Stampa"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    // The text on screen and the text kept by the run must be the same, so the checks below need
    // to look at errorMessage() only.
    QCOMPARE(shown.text, run.errorMessage());
    // A single part is the complete message and must match exactly. Several parts need only be
    // contained, because the wording between them is not fixed here.
    if (message.size() == 1)
        QCOMPARE(run.errorMessage(), message.first());
    for (const QString &part : message)
        QVERIFY2(run.errorMessage().contains(part), qPrintable(run.errorMessage()));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The computer name goes into the request's SQL as a literal, its apostrophes doubled.
void TestStampaRun::readsThisComputersRequestOnly()
{
    // Set before the requests are written and the run is built, since the run must look for its
    // row under this name.
    m_platform.computerName().setName(QStringLiteral("PC dell'ufficio"));
    QCOMPARE(ReportRequest::selectSql(Platform::computerName()),
             QStringLiteral("SELECT * FROM TempStampa where NomeComputer = 'PC dell''ufficio'"));
    // The other computer's row is written first, so a run that simply took the first row of the
    // table would end up with altro.rpt and fail the check on the template.
    m_fixture->writeRequest({{key("NomeComputer"), QStringLiteral("ALTRO-PC")}, {key("NomeReport"), QStringLiteral("altro.rpt")}});
    m_fixture->writeCatalogueRequest(6, 1);

    ReportRun run;
    QCOMPARE(run.computerName(), QStringLiteral("PC dell'ufficio"));
    // The steps are called one at a time here, in the order path, archive, request, so that the
    // request can be examined without printing anything.
    QVERIFY(run.readArchivePath());
    QCOMPARE(run.archivePath(), m_fixture->archivePath());
    run.openArchive();
    QVERIFY(run.readRequest());
    QCOMPARE(run.request().nomeReport, StampaFixture::programFile(QStringLiteral("CertificatoBattesimo.rpt")));
    QCOMPARE(run.request().nomeProgramma, QStringLiteral("Pievario"));
    QVERIFY(run.request().presenzaTestata);
    // Sub-reports are counted from 0 here and from 1 in the column names: 0 stands for
    // QuerySottoreport1. The certificate fills the first two and leaves the third empty.
    QVERIFY(run.request().hasSubreport(0));
    QVERIFY(run.request().hasSubreport(1));
    QVERIFY(!run.request().hasSubreport(2));
}

void TestStampaRun::nullColumnsKeepTheStartValues()
{
    // Only the template and the main query get a value. QuerySottoreport2 is given explicitly as a
    // null string, the other columns are not mentioned, and both cases must leave the start value
    // alone.
    m_fixture->writeRequest({{key("NomeReport"), QStringLiteral("x.rpt")}, {key("Query"), person},
                             {key("QuerySottoreport2"), QString()}});
    ReportRun run;
    QVERIFY(run.readArchivePath());
    run.openArchive();
    QVERIFY(run.readRequest());
    const ReportRequest &request = run.request();
    QCOMPARE(request.esportazione, false);
    QCOMPARE(request.fileEsportazione, ReportRequest::defaultExportFile());
    // 3 is PDF, so a request that names no kind is exported as PDF.
    QCOMPARE(request.tipoEsportazione, 3);
    QCOMPARE(request.parametro, QString());
    QCOMPARE(request.nomeReportLandscape, QString());
    QCOMPARE(request.query, person);
    // Goes through every sub-report, the explicitly null one included. The failure text adds 1 to
    // give the number used in the column name.
    for (int n = 0; n < ReportRequest::subreportCount; ++n)
        QVERIFY2(!request.hasSubreport(n), qPrintable(QString::number(n + 1)));
}

void TestStampaRun::singleRecordReport()
{
    m_fixture->writeCatalogueRequest(6, 1, {{key("Setup"), false}});
    // The same person as in the request, so that the catalogue produces the SQL the run is
    // expected to have received.
    RequestContext context;
    context.faithfulId = 1;

    ReportRun run;
    QCOMPARE(run.start(), Outcome::Preview);
    // The run does not use the request's query bare but as a subquery: "Select * from (" and the
    // query and ")". A query that cannot stand inside parentheses would therefore not work as main
    // SQL.
    QCOMPARE(run.mainSql(), QStringLiteral("Select * from (") + ReportCatalogue::mainSql(*ReportCatalogue::entry(6), context) + u')');
    QVERIFY(run.document());
    const QString dump = PageDump::dump(*run.document());
    QCOMPARE(run.document()->pageCount(), 1);
    // The surname and name of person 1 come out joined and in capitals, and as the only line,
    // since the query gives one record.
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("battezzato")), QStringList{QStringLiteral("ROSSI MARIO")});
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("parrocchia")),
             QStringList{QStringLiteral("PARROCCHIA DI SAN MARCO")});
    QCOMPARE(ReadBack::dumpItems(dump, QStringLiteral("image"), QStringLiteral("logo")).size(), 1);
    QVERIFY(ReadBack::dumpItems(dump, QStringLiteral("image"), QStringLiteral("logo")).first().endsWith(QLatin1String("[60x40]")));
    QVERIFY(m_platform.messages().log().isEmpty());
}

// Installed (the package's mark beside the programs), Stampa reads percorso.txt
// in the user's settings folder; the technician's own template in modelli/
// includes the delivered fragments it did not copy.
void TestStampaRun::theInstalledProgramReadsTheUsersFiles()
{
    // The user's folders are all placed in this temporary directory, which is deleted with
    // everything in it when the test function ends.
    QTemporaryDir user;
    // Both variables must be set before ProgramPlaces::current() is called, or the places would be
    // worked out from the real user's folders.
    qputenv("XDG_CONFIG_HOME", user.filePath(QStringLiteral("impostazioni")).toUtf8());
    qputenv("XDG_DATA_HOME", user.filePath(QStringLiteral("dati")).toUtf8());
    QFile mark(StampaFixture::programFile(ProgramPlaces::markFileName()));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    // Consegnati points to the test's program folder, so the delivered templates are still found
    // there although the user's files now live elsewhere.
    mark.write(("[Installazione]\nConsegnati=" + Platform::programFolder() + "\n").toUtf8());
    // Closed here so that the contents are on disk when the places are worked out.
    mark.close();
    // percorso.txt beside the programs would make them portable.
    const QString percorso = StampaFixture::programFile(QStringLiteral("percorso.txt"));
    // The file makes the journey in two moves. It has to leave the program folder before the
    // places are worked out, and only then are its new path and folder known.
    const QString moved = user.filePath(QStringLiteral("percorso.txt"));
    QVERIFY(QFile::rename(percorso, moved));
    const ProgramPlaces places = ProgramPlaces::current();
    QVERIFY(places.installed());
    // Creates the folders first, because a rename into a folder that does not exist would fail.
    places.makeFolders();
    QVERIFY(QFile::rename(moved, places.pathFile()));
    QDir().mkpath(places.userTemplatesFolder());
    QFile delivered(StampaFixture::programFile(QStringLiteral("CertificatoBattesimo.rpt")));
    QVERIFY(delivered.open(QIODevice::ReadOnly));
    QFile own(places.userTemplatesFolder() + QStringLiteral("CertificatoBattesimo.rpt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // Only the title is changed, so the printed title tells which of the two templates the run has
    // used.
    own.write(delivered.readAll().replace("CERTIFICATO DI BATTESIMO", "ESTRATTO DI BATTESIMO"));
    own.close();
    m_fixture->writeCatalogueRequest(6, 1, {{key("Setup"), false}});

    ReportRun run;
    // The outcome is kept and compared only after the variables are unset: a failing QCOMPARE
    // returns at once and would leave them set for the tests that follow.
    const Outcome outcome = run.start();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(outcome, Outcome::Preview);
    const QString dump = PageDump::dump(*run.document());
    // The altered title proves that the user's template was chosen. The parish name below proves
    // that the fragments it includes were found as well.
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("titolo")), QStringList{QStringLiteral("ESTRATTO DI BATTESIMO")});
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("parrocchia")),
             QStringList{QStringLiteral("PARROCCHIA DI SAN MARCO")});
    QVERIFY(m_platform.messages().log().isEmpty());
}

// The request's SQL is run as found; the archive, opened read-only, refuses to change.
void TestStampaRun::archiveIsOpenedReadOnly()
{
    // No request is needed: the run is taken only as far as the open archive, and its connection
    // is then used directly.
    ReportRun run;
    QVERIFY(run.readArchivePath());
    run.openArchive();
    try {
        run.connection().execute(QStringLiteral("DELETE FROM Fedeli"));
        // Reached only when the DELETE does not throw. QFAIL records the failure and returns from
        // the test.
        QFAIL("the report program's connection wrote the archive");
    } catch (const SqlError &error) {
        // Accepts the database engine's English wording or the program's Italian one, so that some
        // other SQL error does not pass for a refusal to write.
        QVERIFY2(error.message().contains(QLatin1String("readonly"), Qt::CaseInsensitive)
                     || error.message().contains(QLatin1String("sola lettura")),
                 qPrintable(error.message()));
    }
    // Counted through the fixture after the attempt: all six people must still be there.
    QCOMPARE(m_fixture->scalar(QStringLiteral("select count(*) from Fedeli")).toInt(), 6);
}

void TestStampaRun::onlyStatementsThatReadRun_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    // %1 is the program folder of the test.
    QTest::newRow("parish header") << QString::fromUtf8(ReportCatalogue::entry(6)->subReport1.text) << true;
    // A statement that begins with WITH may read too, so the first word alone does not decide. Its
    // counterpart further down begins the same way and deletes.
    QTest::newRow("common table expression")
        << QStringLiteral("WITH p AS (SELECT RagioneSociale, Comune_Id, Logo FROM Parrocchia) "
                          "SELECT p.RagioneSociale, Comuni.Comune, p.Logo FROM p LEFT JOIN Comuni ON p.Comune_Id = Comuni.ID")
        << true;
    // A closing semicolon does not count as a second statement.
    QTest::newRow("ends with a semicolon") << QString::fromUtf8(ReportCatalogue::entry(6)->subReport1.text) + u';' << true;
    QTest::newRow("copy of the archive") << QStringLiteral("VACUUM INTO '%1copia.mdb'") << false;
    // Attaching a file that does not exist would create or open another database beside the
    // archive, so the test also looks for copia.mdb after the run.
    QTest::newRow("another file attached") << QStringLiteral("ATTACH DATABASE '%1copia.mdb' AS altro") << false;
    QTest::newRow("lock held for the whole run") << QStringLiteral("PRAGMA locking_mode = EXCLUSIVE") << false;
    QTest::newRow("pragma that only reads") << QStringLiteral("PRAGMA table_info(Fedeli)") << false;
    // The first statement is harmless by itself, so the text has to be judged to its end and not
    // only up to the semicolon.
    QTest::newRow("second statement") << QStringLiteral("SELECT Logo FROM Parrocchia; DELETE FROM Fedeli") << false;
    QTest::newRow("delete") << QStringLiteral("DELETE * FROM Fedeli") << false;
    QTest::newRow("delete in a common table expression")
        << QStringLiteral("WITH p AS (SELECT 1) DELETE FROM Fedeli WHERE Id IN (SELECT * FROM p)") << false;
    QTest::newRow("update") << QStringLiteral("UPDATE Fedeli SET Cognome = 'X'") << false;
    QTest::newRow("transaction") << QStringLiteral("BEGIN") << false;
    QTest::newRow("temporary table") << QStringLiteral("CREATE TEMP TABLE t (a)") << false;
    QTest::newRow("index rebuilt") << QStringLiteral("REINDEX") << false;
}

// The sub-report SQL runs as the request gives it; only a statement that reads
// runs, anything else is refused before it touches the archive, with a message
// naming the report and the statement.
void TestStampaRun::onlyStatementsThatReadRun()
{
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    // Filled only where the mark is present, because arg() on a text without one prints a warning.
    if (sql.contains(QLatin1String("%1")))
        sql = sql.arg(Platform::programFolder());
    // The statement under test takes the place of the first sub-report's query, while the main
    // query stays the catalogue's own.
    m_fixture->writeCatalogueRequest(6, 1, {{key("Setup"), false}, {key("QuerySottoreport1"), sql}});
    // An answer is queued only for a statement that must be refused. One that runs has to finish
    // without any message.
    if (!runs)
        m_platform.messages().answer(QMessageBox::Ok);
    ReportRun run;
    const Outcome outcome = run.start();
    // A single count covers two kinds of damage: a deletion lowers it, and the UPDATE row, which
    // sets every surname to X, would bring it to 0. Checked for each statement, before the outcome
    // is looked at.
    QCOMPARE(m_fixture->scalar(QStringLiteral("select count(*) from Fedeli where Cognome <> 'X'")).toInt(), 6);
    // Neither the copy nor the attached file may have appeared in the program folder.
    QVERIFY(!QFile::exists(StampaFixture::programFile(QStringLiteral("copia.mdb"))));
    if (runs) {
        QCOMPARE(outcome, Outcome::Preview);
        QVERIFY(m_platform.messages().log().isEmpty());
        return;
    }
    QCOMPARE(outcome, Outcome::Failed);
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Stampa"));
    // The message is compared whole. It names the template's file, not the title of the report,
    // and repeats the statement exactly as the request gave it.
    QCOMPARE(run.errorMessage(), QStringLiteral("La stampa \"CertificatoBattesimo.rpt\" chiede di eseguire sull'archivio "
                                                "un'istruzione che non si limita a leggere i dati, e Stampa non la esegue: "
                                                "%1\nStampa legge soltanto, con una sola istruzione SELECT per volta: far "
                                                "controllare il testo SQL della stampa al tecnico della parrocchia.")
                                     .arg(sql));
}

// A parameter the template declares is filled even from a null column, with an empty text. One it
// does not declare is dropped, even when the request has a value for it.
void TestStampaRun::dateParameter_data()
{
    QTest::addColumn<bool>("declared");
    QTest::addColumn<QVariant>("parametro");
    QTest::addColumn<QString>("printed");
    QTest::newRow("declared, null") << true << QVariant() << QStringLiteral("ROSSI []");
    QTest::newRow("declared, given") << true << QVariant(QStringLiteral("25 dicembre")) << QStringLiteral("ROSSI [25 dicembre]");
    QTest::newRow("not declared") << false << QVariant(QStringLiteral("25 dicembre")) << QStringLiteral("ROSSI []");
}

void TestStampaRun::dateParameter()
{
    QFETCH(bool, declared);
    QFETCH(QVariant, parametro);
    QFETCH(QString, printed);
    const QString path = StampaFixture::writeTemplate(QStringLiteral("Parametro.rpt"), parameterTemplate(declared));
    // No sub-report query and no header are given, so the parameter is the only thing that varies
    // between the rows.
    m_fixture->writeRequest({{key("NomeReport"), path}, {key("Query"), person}, {key("Parametro"), parametro}});

    ReportRun run;
    QCOMPARE(run.start(), Outcome::Preview);
    const QStringList expected = declared ? QStringList{QStringLiteral("Data")} : QStringList();
    QCOMPARE(run.input().parameters.keys(), expected);
    // The default "unset" separates a parameter that is missing from one that is present but
    // empty. For the declared null row the expected text is empty, not "unset".
    QCOMPARE(run.input().parameters.value(QStringLiteral("Data"), QStringLiteral("unset")),
             declared ? parametro.toString() : QStringLiteral("unset"));
    QCOMPARE(ReadBack::dumpLines(PageDump::dump(*run.document()), QStringLiteral("text"), QStringLiteral("riga")),
             QStringList{printed});
}

// A name beginning with Subreportx is given the logo. The other sub-reports take the request's
// queries in turn, by their order in the template and whatever they are called.
void TestStampaRun::subreportBinding_data()
{
    QTest::addColumn<QStringList>("names");
    // The rows each sub-report printed: 1 for the logo, 2 for the first data, 3
    // for the second; "-" for a sub-report left without data.
    QTest::addColumn<QStringList>("rows");
    // Keeps the table short: "1,2,1" becomes the three expected counts, one for each name in the
    // same position, so the two lists of a row must have equal length.
    const auto list = [](const char *text) { return QString::fromLatin1(text).split(u','); };
    QTest::newRow("logo, data, logo") << list("Subreportx1,Intestazione,Subreportx2") << list("1,2,1");
    QTest::newRow("data first") << list("Intestazione,Subreportx1,Subreportx2") << list("2,1,1");
    QTest::newRow("data last") << list("Subreportx1,Subreportx2,Intestazione") << list("1,1,2");
    // With a small s the first name is no logo sub-report: it takes the first data query and
    // prints 2, while the second prints 1 for the logo.
    QTest::newRow("the prefix is case-sensitive") << list("subreportx1,Subreportx2") << list("2,1");
    // Primo takes the first query (2 rows), Subreportx the logo (1) without using up a query,
    // Secondo the second query (3). Nothing is left for Terzo, which prints nothing at all.
    QTest::newRow("data in turn, then none") << list("Primo,Subreportx,Secondo,Terzo") << list("2,1,3,-");
}

void TestStampaRun::subreportBinding()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, rows);
    const QString path = StampaFixture::writeTemplate(QStringLiteral("Sottoreport.rpt"), bindingTemplate(names));
    // The two queries return 2 and 3 rows, counts that cannot be confused with each other or with
    // the single row of the logo.
    m_fixture->writeRequest({{key("NomeReport"), path}, {key("Query"), person}, {key("PresenzaTestata"), true},
                             {key("QuerySottoreport1"), twoRows}, {key("QuerySottoreport2"), threeRows}});

    ReportRun run;
    QCOMPARE(run.start(), Outcome::Preview);
    const QString dump = PageDump::dump(*run.document());
    for (int i = 0; i < names.size(); ++i) {
        const QStringList printed = ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("righe-") + names.at(i));
        // A dash becomes an empty list, meaning that not even "0 righe" may be printed. A number
        // becomes the one line expected, such as "2 righe".
        const QStringList expected = rows.at(i) == QLatin1String("-") ? QStringList() : QStringList{rows.at(i) + QStringLiteral(" righe")};
        QVERIFY2(printed == expected, qPrintable(names.at(i) + QStringLiteral(": ") + printed.join(u'/')));
        const QStringList logos = ReadBack::dumpItems(dump, QStringLiteral("image"), QStringLiteral("logo-") + names.at(i));
        // All three sources select Logo, and the template prints it once in the sub-report's
        // header. So there is one picture where a line was printed and none where the sub-report
        // had no data.
        QCOMPARE(logos.size(), expected.size());
    }
}

// Binding happens when the request asks for the header or brings a first sub-report query. With
// neither, even the logo sub-report stays empty.
void TestStampaRun::subreportsBoundOnlyWithDataOrHeader_data()
{
    QTest::addColumn<bool>("presenzaTestata");
    QTest::addColumn<QVariant>("querySottoreport1");
    QTest::addColumn<QStringList>("logoRows");
    QTest::addColumn<QStringList>("dataRows");
    const QStringList one{QStringLiteral("1 righe")};
    const QStringList two{QStringLiteral("2 righe")};
    QTest::newRow("no header, no sub-report data") << false << QVariant() << QStringList() << QStringList();
    // An empty text counts as no query, just like null, and must not be run as SQL.
    QTest::newRow("no header, empty sub-report data") << false << QVariant(QString()) << QStringList() << QStringList();
    QTest::newRow("header, no sub-report data") << true << QVariant() << one << QStringList();
    // A sub-report query is enough to give the logo sub-report its row too, although the header
    // was not asked for.
    QTest::newRow("no header, sub-report data") << false << QVariant(twoRows) << one << two;
}

void TestStampaRun::subreportsBoundOnlyWithDataOrHeader()
{
    QFETCH(bool, presenzaTestata);
    QFETCH(QVariant, querySottoreport1);
    QFETCH(QStringList, logoRows);
    QFETCH(QStringList, dataRows);
    const QString path = StampaFixture::writeTemplate(QStringLiteral("Testata.rpt"),
                                                      bindingTemplate({QStringLiteral("Subreportx1"), QStringLiteral("Dati")}));
    m_fixture->writeRequest({{key("NomeReport"), path}, {key("Query"), person}, {key("PresenzaTestata"), presenzaTestata},
                             {key("QuerySottoreport1"), querySottoreport1}});

    ReportRun run;
    QCOMPARE(run.start(), Outcome::Preview);
    const QString dump = PageDump::dump(*run.document());
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("righe-Subreportx1")), logoRows);
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("righe-Dati")), dataRows);
    // Whatever happens to the sub-reports, the main query's row is still printed.
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("cognome")), QStringList{QStringLiteral("ROSSI")});
}

// Without the printer dialog the report goes to the system's default printer,
// or to Qt's PDF output on a computer without printers.
void TestStampaRun::defaultPrinterWithoutDialog()
{
    // Report 1 is the list of the faithful. It concerns no single person, so the second number is
    // 0.
    m_fixture->writeCatalogueRequest(1, 0, {{key("Filtro"), false}, {key("Setup"), false}});
    ReportRun run;
    QCOMPARE(run.start(), Outcome::Preview);
    // Proves that no dialog was opened, the printer one included.
    QVERIFY(m_platform.messages().windows().isEmpty());
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    // The expectation follows the computer the test runs on, so it holds both with and without an
    // installed printer.
    if (system.isNull())
        QCOMPARE(run.printer()->outputFormat(), QPrinter::PdfFormat);
    else
        QCOMPARE(run.printer()->printerName(), system.printerName());
    // The upright template is used, not FedeliLan.rpt, and the page below is A4 in millimetres,
    // 210 by 297.
    QVERIFY(run.reportTemplate()->fileName().endsWith(QLatin1String("/Fedeli.rpt")));
    QCOMPARE(run.document()->pageSize(), QSizeF(210, 297));
}

// The list has a template for each orientation, the certificate only the upright one. An empty
// template name marks the row in which the run has to fail.
void TestStampaRun::orientationChosenInThePrinterDialog_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QSizeF>("sheet");
    QTest::newRow("list, landscape") << 1 << int(QPageLayout::Landscape) << QStringLiteral("FedeliLan.rpt") << QSizeF(297, 210);
    QTest::newRow("list, portrait") << 1 << int(QPageLayout::Portrait) << QStringLiteral("Fedeli.rpt") << QSizeF(210, 297);
    QTest::newRow("certificate, portrait") << 6 << int(QPageLayout::Portrait) << QStringLiteral("CertificatoBattesimo.rpt")
                                           << QSizeF(210, 297);
    QTest::newRow("certificate, landscape") << 6 << int(QPageLayout::Landscape) << QString() << QSizeF();
}

void TestStampaRun::orientationChosenInThePrinterDialog()
{
    QFETCH(int, report);
    QFETCH(int, orientation);
    QFETCH(QString, templateFile);
    QFETCH(QSizeF, sheet);
    // Setup is not switched off here, unlike in most other tests, so the run opens the printer
    // dialog.
    m_fixture->writeCatalogueRequest(report, 1, {{key("Filtro"), false}});
    QPrinter *chosen = nullptr;
    // The handler runs while start() is waiting on the dialog. It captures local variables by
    // reference, which is sound because they outlive that call.
    m_platform.messages().window(QLatin1String(PrinterChoice::dialogName), [&](QDialog &dialog) {
        auto &printDialog = static_cast<QPrintDialog &>(dialog);
        // Kept in order to check later that the run prints with this very object and not with a
        // copy holding other settings.
        chosen = printDialog.printer();
        chosen->setPageOrientation(QPageLayout::Orientation(orientation));
        // Presses the real OK button, so the dialog closes along its usual path, as it would for a
        // user.
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    // Only the certificate on a landscape sheet leads to a message. Its text is given together
    // with the answer because it is the message expected.
    if (templateFile.isEmpty())
        m_platform.messages().answer(QStringLiteral("La stampa \"Certificato di Battesimo\" non ha un modello per il foglio "
                                                    "orizzontale: scegliere l'orientamento verticale."),
                                     QMessageBox::Ok);

    ReportRun run;
    const Outcome outcome = run.start();
    // Nothing may be left over: the dialog was opened and, where one was expected, the message was
    // shown.
    QCOMPARE(m_platform.messages().pending(), 0);
    if (templateFile.isEmpty()) {
        QCOMPARE(outcome, Outcome::Failed);
        return;
    }
    QCOMPARE(outcome, Outcome::Preview);
    QCOMPARE(run.printer(), chosen);
    QCOMPARE(run.printer()->pageLayout().orientation(), QPageLayout::Orientation(orientation));
    // The file name must follow the orientation chosen in the dialog, and the document's sheet
    // must be turned with it: 297 by 210 for landscape.
    QCOMPARE(QFileInfo(run.reportTemplate()->fileName()).fileName(), templateFile);
    QCOMPARE(run.document()->pageSize(), sheet);
}

void TestStampaRun::requestRunsOnlyAsPievarioWroteIt_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("rowBeside");
    QTest::addColumn<bool>("runs");
    // %1 is the program folder of the test.
    const QString rewrite = QStringLiteral("CREATE TRIGGER riscrivi AFTER INSERT ON TempStampa BEGIN "
                                           "UPDATE TempStampa SET %1 WHERE Id = new.Id; END");
    QTest::newRow("as written") << QString() << QString() << true;
    // Two marks are at work. This arg() puts the SET clause into the trigger, and the %1 inside
    // the clause survives because inserted text is not searched again. The test later replaces it
    // with the program folder.
    QTest::newRow("a trigger turns it into an export")
        << rewrite.arg(QStringLiteral("Esportazione = -1, FileEsportazione = '%1.profile'")) << QString() << false;
    QTest::newRow("a trigger changes the SQL")
        << rewrite.arg(QStringLiteral("Query = 'SELECT * FROM Fedeli'")) << QString() << false;
    QTest::newRow("a trigger changes the template")
        << rewrite.arg(QStringLiteral("NomeReport = '%1ElencoFedeli.rpt'")) << QString() << false;
    // The certificate leaves the third sub-report query empty, so a column that was empty when the
    // request was written must be covered by the digest as well.
    QTest::newRow("a trigger gives a sub-report more")
        << rewrite.arg(QStringLiteral("QuerySottoreport3 = 'SELECT * FROM Fedeli'")) << QString() << false;
    // The genuine row is untouched here, so the run must go on and print it, ignoring the other
    // row with its export file.
    QTest::newRow("another row under this computer's name") << QString() << QStringLiteral("%1.profile") << true;
}

// Pievario hands over the digest of the request it wrote: a row rewritten in the
// archive afterwards (here by a trigger of the archive, which runs inside
// Pievario's own store) is refused with a message, and nothing is exported; a
// forged row beside Pievario's is left alone.
void TestStampaRun::requestRunsOnlyAsPievarioWroteIt()
{
    QFETCH(QString, trigger);
    QFETCH(QString, rowBeside);
    QFETCH(bool, runs);
    const QString folder = Platform::programFolder();
    // The trigger has to exist before the request is written, since it acts on the insertion
    // itself.
    if (!trigger.isEmpty())
        m_fixture->archive().execute(trigger.contains(QLatin1String("%1")) ? trigger.arg(folder) : trigger);
    // Written before the genuine request, so taking the first row under this computer's name would
    // pick the wrong one.
    if (!rowBeside.isEmpty())
        m_fixture->writeRequest({{key("NomeReport"), StampaFixture::programFile(QStringLiteral("ElencoFedeli.rpt"))},
                                 {key("Query"), person},
                                 {key("Esportazione"), true},
                                 {key("FileEsportazione"), rowBeside.arg(folder)}});
    RequestContext context;
    context.faithfulId = 1;
    // Asks for the default printer, so no dialog is expected and none is prepared.
    context.defaultPrinter = true;
    // The digest describes the request as it was composed, not as the trigger left it in the
    // table. The difference between the two is what the run must notice.
    const QByteArray digest = m_fixture->writeCatalogueRequest(6, context);
    if (!runs)
        m_platform.messages().answer(QMessageBox::Ok);

    // The digest travels with the run, and the second field, false, says that the command line
    // asked for no export.
    ReportRun run(RequestHandOff{digest, false});
    const Outcome outcome = run.start();
    // Checked for every row, also where the run succeeds: neither the altered request nor the
    // neighbouring row may produce the file.
    QVERIFY(!QFile::exists(StampaFixture::programFile(QStringLiteral(".profile"))));
    if (runs) {
        QCOMPARE(outcome, Outcome::Preview);
        QVERIFY(m_platform.messages().log().isEmpty());
        QCOMPARE(run.request().nomeReport, StampaFixture::programFile(QStringLiteral("CertificatoBattesimo.rpt")));
        // The ending of the query belongs to the catalogue's SQL for person 1. The row beside it
        // has another query and another template.
        QVERIFY(run.request().query.endsWith(QLatin1String(" WHERE Fedeli.ID = 1")));
        return;
    }
    QCOMPARE(outcome, Outcome::Failed);
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY2(run.errorMessage().contains(QStringLiteral("la richiesta di stampa è stata modificata")),
             qPrintable(run.errorMessage()));
    QVERIFY(!run.document());
}

void TestStampaRun::startedByHandShowsTheRequest_data()
{
    QTest::addColumn<bool>("esporta");
    QTest::newRow("by hand: the preview") << false;
    QTest::newRow("--esporta: the export") << true;
}

// Without Pievario's digest the row's export flag is not enough: only the
// command line asks for an unattended export.
void TestStampaRun::startedByHandShowsTheRequest()
{
    // The request is the same both times and asks for an export. Only the second field of the
    // hand-off changes, and with it the outcome and the presence of the file.
    QFETCH(bool, esporta);
    const QString file = StampaFixture::programFile(QStringLiteral("certificato.pdf"));
    m_fixture->writeCatalogueRequest(6, 1, {{key("Setup"), false}, {key("Esportazione"), true}, {key("FileEsportazione"), file}});
    // The empty first field means that no digest was handed over.
    ReportRun run(RequestHandOff{{}, esporta});
    QCOMPARE(run.start(), esporta ? Outcome::Exported : Outcome::Preview);
    QCOMPARE(QFile::exists(file), esporta);
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaRun::exportPathsRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // %1 is the program folder of the test.
    const QString noFile = QStringLiteral("non è un normale file di documento");
    const QString system = QStringLiteral("la cartella è del sistema");
    QTest::newRow("a pipe") << "%1tubo" << noFile;
    // The folder of template fragments already exists beside the programs, so the test need not
    // create it.
    QTest::newRow("a folder") << "%1fragments" << noFile;
    QTest::newRow("a link to another file") << "%1collegamento.pdf" << noFile;
    QTest::newRow("a device") << "/dev/null" << noFile;
    QTest::newRow("settings of the system") << "/etc/pievario-prova.pdf" << system;
    QTest::newRow("programs") << "/usr/local/bin/Stampa" << system;
    // Climbs to the root and down again into /etc. More steps up than the path has levels do no
    // harm, as the parent of the root is the root itself. The path must be judged after these
    // steps are resolved.
    QTest::newRow("a way round into the system") << "%1../../../../../../../../etc/prova.pdf" << system;
    QTest::newRow("no file") << "" << QStringLiteral("Non è indicato il file");
}

// The request's export file is written only when it is a document's place: the
// file the link points to stays as it was.
void TestStampaRun::exportPathsRefused()
{
    // The pipe, the target file and the link are made for every row, used or not, so one set of
    // closing checks serves them all.
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const QString folder = Platform::programFolder();
    path = path.contains(QLatin1String("%1")) ? path.arg(folder) : path;
    // Opening a pipe for writing waits until somebody reads from it, so the run has to refuse it
    // by its kind, before opening it.
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("tubo")).constData(), 0600), 0);
    const QString target = folder + QStringLiteral("altro.txt");
    QFile other(target);
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("mio") == 3);
    other.close();
    // On this platform link() makes a symbolic link. Its name ends in .pdf like a document's, so
    // the name alone is not enough to accept it.
    QVERIFY(QFile::link(target, folder + QStringLiteral("collegamento.pdf")));
    m_fixture->writeCatalogueRequest(6, 1, {{key("Setup"), false}, {key("Esportazione"), true}, {key("FileEsportazione"), path}});

    ReportRun run(RequestHandOff{{}, true});
    QCOMPARE(run.start(), Outcome::Failed);
    QVERIFY2(run.errorMessage().contains(reason), qPrintable(run.errorMessage()));
    // The pipe must still be a pipe and not have been replaced by an ordinary file.
    QVERIFY(QFileInfo(folder + QStringLiteral("tubo")).isFile() == false);
    QVERIFY(other.open(QIODevice::ReadOnly));
    // Read again after the run: writing through the link would have changed these three letters.
    QCOMPARE(other.readAll(), QByteArray("mio"));
}

// An empty error means that the export must succeed. Otherwise the text is the complete message
// expected.
void TestStampaRun::exportKinds_data()
{
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("error");
    // Null falls back to the start value 3, so this row and the next must behave alike.
    QTest::newRow("no kind: PDF") << QVariant() << QString();
    QTest::newRow("3: PDF") << QVariant(3) << QString();
    // The kind exists but does not suit this report: the certificate is no list, and the message
    // names it by its title.
    QTest::newRow("4: Excel, for a list only")
        << QVariant(4)
        << QStringLiteral("La stampa \"Certificato di Battesimo\" non è un elenco: in un foglio di calcolo si esportano "
                          "solo gli elenchi. Esportarla in PDF.");
    QTest::newRow("5: not available")
        << QVariant(5)
        << QStringLiteral("Il formato di esportazione 5 non è disponibile: si può esportare in PDF (formato 3) e, per "
                          "un elenco, in Excel (formato 4).");
}

// No window and no message box: the report goes to the file, a fault to the
// run's message and no file at all.
void TestStampaRun::exportKinds()
{
    QFETCH(QVariant, kind);
    QFETCH(QString, error);
    const QString file = StampaFixture::programFile(QStringLiteral("certificato.pdf"));
    // Person 5 is D'AMICO MARIA, whose apostrophe must come through the query and the PDF
    // unharmed.
    m_fixture->writeCatalogueRequest(6, 5, {{key("Setup"), false}, {key("Esportazione"), true}, {key("FileEsportazione"), file}, {key("TipoEsportazione"), kind}});

    ReportRun run(RequestHandOff{{}, true});
    const Outcome outcome = run.start();
    // Holds for the failures too. No answer was queued, since an unattended export has nobody to
    // press a button.
    QVERIFY(m_platform.messages().log().isEmpty());
    // The file exists exactly when no error is expected, so a refused kind must not leave an empty
    // or partial one behind.
    QCOMPARE(QFile::exists(file), error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(outcome, Outcome::Failed);
        QCOMPARE(run.errorMessage(), error);
        return;
    }
    QCOMPARE(outcome, Outcome::Exported);
    // The text is taken back out of the finished PDF, which shows that the file can be read and
    // not merely that it exists.
    const QString text = ReadBack::pdfText(file);
    QVERIFY2(text.contains(QLatin1String("D'AMICO MARIA")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("CERTIFICATO DI BATTESIMO")));
}

// The list of the faithful in kind 4: the delivered template's columns, one row
// per person in the list's order, the birth dates as dates and an unknown one
// as an empty cell.
void TestStampaRun::listExportedToAWorkbook()
{
    const QString file = StampaFixture::programFile(QStringLiteral("elenco.xlsx"));
    // Kind 4 is accepted here because report 1 is a list, the same kind that the certificate
    // refuses.
    m_fixture->writeCatalogueRequest(1, 0, {{key("Setup"), false}, {key("Filtro"), false}, {key("Esportazione"), true},
                                            {key("FileEsportazione"), file}, {key("TipoEsportazione"), 4}});
    ReportRun run(RequestHandOff{{}, true});
    QCOMPARE(run.start(), Outcome::Exported);
    QVERIFY(m_platform.messages().log().isEmpty());
    const WorkbookReadBack book = WorkbookReadBack::read(file);
    // Checked before the rows are touched, because first() and at() need a workbook that was
    // really read.
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QStringList titles;
    // The first row holds the titles, so the people start at row 1.
    for (const WorkbookReadBack::Cell &cell : book.rows.first())
        titles.append(cell.value.toString());
    QCOMPARE(titles, (QStringList{"Cognome", "Nome", "S.", "Nascita", "Indirizzo", "CAP", "Comune", "Pr.", "Telefono",
                                  "Cellulare", "E-mail", "Categoria"}));
    // The column is returned without its title. The order ignores case, which is why "rosa" comes
    // before "ROSSI" and "Rossini".
    QCOMPARE(book.column(0), (QStringList{"BIANCHI", "D'AMICO", "rosa", "ROSSI", "Rossini", "Verdi"}));
    // Row 2 is the second person, D'AMICO, and column 3 is Nascita, both counted from 0 with the
    // titles as row 0.
    const WorkbookReadBack::Cell born = book.rows.at(2).at(3);
    QCOMPARE(born.kind, QStringLiteral("date"));
    QCOMPARE(born.value.toString(), QStringLiteral("1980-12-31 00:00:00"));
    // The cell keeps a true date and only its format hides the time, so the spreadsheet can sort
    // and calculate with it.
    QCOMPARE(born.format, QStringLiteral("dd/mm/yyyy"));
    // Row 6 is the last person, Verdi, whose birth date is unknown: the cell must be empty and not
    // hold a blank text or a zero date.
    QCOMPARE(book.rows.at(6).at(3).kind, QStringLiteral("empty"));
    // Column 11 is the last one, Categoria, so the text of the joined table has reached the
    // workbook in its proper place.
    QCOMPARE(book.rows.at(2).at(11).value.toString(), QStringLiteral("Catechisti"));
}

// Provides main() with an application object, which the print dialog and the message boxes need
// before any widget can be created.
QTEST_MAIN(TestStampaRun)
#include "tst_stampa_run.moc"
