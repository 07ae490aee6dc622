// The progress window of a long report: it shows only after half a second by
// the program's clock, tells the page and the rows, and "Annulla" stops the
// layout or the export at the next page (a list's export to a workbook at the
// next row), leaving no file.

#include "Clock.h"
#include "Platform.h"
#include "ProgressWindow.h"
#include "ReportRun.h"
#include "StampaFixture.h"
#include "SteppingClock.h"
#include "TestPlatform.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Finds a widget by its object name, at whatever depth below the parent. A missing name or a wrong
// type ends the whole test program through qFatal, so callers may use the result without a null
// check.
template <typename Widget>
Widget *child(QWidget &parent, const char *name)
{
    auto *found = parent.findChild<Widget *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace

// The tests press the real buttons and read the real labels, while time comes from a clock set
// through Platform. One TestPlatform serves the whole class, so init() resets it before each test
// function and each data row.
class TestStampaProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsOnlyAfterHalfASecond();
    void tellsThePageAndTheRows();
    void annullaStopsTheWork_data();
    void annullaStopsTheWork();
    void endlessStatementIsStopped_data();
    void endlessStatementIsStopped();

private:
    TestPlatform m_platform;
    // Owned here and not by the test function, because Platform is handed the bare pointer: it
    // must stay alive until cleanup() has put the other clock back, even when a failed QVERIFY
    // leaves the test early.
    std::unique_ptr<SteppingClock> m_clock;
};

void TestStampaProgress::init()
{
    m_platform.reset();
}

void TestStampaProgress::cleanup()
{
    // The order matters: with the reset first, Platform would for a moment point to a destroyed
    // clock. Tests that set no clock of their own pass through here unharmed, as resetting an
    // empty pointer does nothing.
    Platform::setClock(&m_platform.clock());
    m_clock.reset();
}

void TestStampaProgress::showsOnlyAfterHalfASecond()
{
    ProgressWindow window;
    window.start();
    QVERIFY(window.keepGoing(1, 10, 100));
    // One millisecond short of the threshold since start(): the work goes on and the window must
    // stay hidden.
    m_platform.clock().setNow(m_platform.clock().now().addMSecs(ProgressWindow::showAfterMs - 1));
    QVERIFY(window.keepGoing(2, 20, 100));
    QVERIFY(!window.isVisible());
    // The elapsed time is now exactly showAfterMs, so the threshold itself already counts as
    // reached.
    m_platform.clock().setNow(m_platform.clock().now().addMSecs(1));
    // Created only now, the spy counts just the signal of the next call; the two earlier calls are
    // covered by the isVisible() check above.
    QSignalSpy shown(&window, &ProgressWindow::shown);
    QVERIFY(window.keepGoing(3, 30, 100));
    QVERIFY(window.isVisible());
    QCOMPARE(shown.count(), 1);
    QVERIFY(window.isModal() || window.windowModality() == Qt::ApplicationModal);
    window.finish();
    QVERIFY(!window.isVisible());
}

void TestStampaProgress::tellsThePageAndTheRows()
{
    m_clock = std::make_unique<SteppingClock>(ProgressWindow::showAfterMs);
    Platform::setClock(m_clock.get());
    ProgressWindow window;
    window.start();
    QVERIFY(window.keepGoing(3, 120, 500));
    QCOMPARE(child<QLabel>(window, "lblPreparazione")->text(), QStringLiteral("Preparazione della stampa…"));
    QCOMPARE(child<QLabel>(window, "lblPagina")->text(), QStringLiteral("Pagina 3"));
    QCOMPARE(child<QLabel>(window, "lblRighe")->text(), QStringLiteral("Righe 120 di 500"));
    QCOMPARE(child<QProgressBar>(window, "barAvanzamento")->value(), 120);
    QCOMPARE(child<QProgressBar>(window, "barAvanzamento")->maximum(), 500);
    // The same window passes from layout to export: the heading changes, the page label goes away,
    // and the bar falls back from 120 to 40 because the rows are counted anew.
    QVERIFY(window.rowsWritten(40, 500));
    QCOMPARE(child<QLabel>(window, "lblPreparazione")->text(), QStringLiteral("Esportazione dell'elenco in Excel…"));
    QVERIFY(child<QLabel>(window, "lblPagina")->isHidden());
    QCOMPARE(child<QLabel>(window, "lblRighe")->text(), QStringLiteral("Righe 40 di 500"));
    QCOMPARE(child<QProgressBar>(window, "barAvanzamento")->value(), 40);
    QVERIFY(window.pageSent(2, 5));
    // isHidden() tells whether the label itself was hidden, whatever the state of its window,
    // which isVisible() would mix in.
    QVERIFY(!child<QLabel>(window, "lblPagina")->isHidden());
    QCOMPARE(child<QLabel>(window, "lblPreparazione")->text(), QStringLiteral("Invio alla stampante…"));
    QCOMPARE(child<QLabel>(window, "lblPagina")->text(), QStringLiteral("Pagina 2 di 5"));
    QVERIFY(child<QLabel>(window, "lblRighe")->isHidden());
    // The click is delivered at once, without an event loop. From then on the refusal holds for
    // every kind of step tried here, the page laid out as well as the page sent, until start()
    // clears it.
    QTest::mouseClick(child<QPushButton>(window, "btnAnnulla"), Qt::LeftButton);
    QVERIFY(!window.keepGoing(4, 130, 500));
    QVERIFY(!window.pageSent(3, 5));
    // The next work starts afresh.
    window.start();
    QVERIFY(window.keepGoing(1, 1, 10));
}

void TestStampaProgress::annullaStopsTheWork_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName");
    // The text the rows label must show at the moment of the click. In the workbook row it is
    // "Righe 1 di 6", so the export is caught at its first row; in the other two all 6 rows are
    // already counted.
    QTest::addColumn<QString>("rows");
    QTest::newRow("export") << true << 3 << QStringLiteral("elenco.pdf") << QStringLiteral("Righe 6 di 6");
    QTest::newRow("export to a workbook") << true << 4 << QStringLiteral("elenco.xlsx") << QStringLiteral("Righe 1 di 6");
    QTest::newRow("all the pages kept") << false << 3 << QStringLiteral("elenco.pdf") << QStringLiteral("Righe 6 di 6");
}

// The list of the faithful, exported or laid out whole, while the clock runs:
// the window appears, the user presses "Annulla", the run ends quietly without
// a report and without a file.
void TestStampaProgress::annullaStopsTheWork()
{
    QFETCH(bool, exporting);
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, rows);
    StampaFixture fixture;
    QVERIFY(fixture.isValid());
    const QString file = StampaFixture::programFile(fileName);
    fixture.writeCatalogueRequest(1, 0, {{QStringLiteral("Filtro"), false}, {QStringLiteral("Setup"), false},
                                         {QStringLiteral("Esportazione"), exporting},
                                         {QStringLiteral("FileEsportazione"), file},
                                         {QStringLiteral("TipoEsportazione"), kind}});
    m_clock = std::make_unique<SteppingClock>(ProgressWindow::showAfterMs);
    Platform::setClock(m_clock.get());
    bool pressed = false;
    // Queued before the work begins, and the test runs no event loop of its own: the lambda can
    // fire only if the run handles events while it works. It captures locals by reference, so they
    // must outlive the run.
    QTimer::singleShot(0, [&] {
        ProgressWindow *window = shownProgress();
        QVERIFY(window);
        QCOMPARE(child<QLabel>(*window, "lblRighe")->text(), rows);
        QTest::mouseClick(child<QPushButton>(*window, "btnAnnulla"), Qt::LeftButton);
        // Reached only if the checks above passed, since a failing QVERIFY or QCOMPARE returns
        // from the lambda alone and not from the test.
        pressed = true;
    });
    ReportRun run(RequestHandOff{{}, exporting});
    if (exporting) {
        QCOMPARE(run.start(), ReportRun::Outcome::Ended);
    } else {
        // Without an export the steps are called one by one, in the order the run needs them, so
        // that the refusal can be seen on layOut() itself and not only in the outcome of the whole
        // run.
        QVERIFY(run.readArchivePath());
        run.openArchive();
        QVERIFY(run.readRequest());
        run.openSubreportData();
        run.openMainData();
        run.openTemplate();
        run.choosePrinter();
        QVERIFY(!run.layOut());
    }
    // Without this check the test could pass although the window never appeared and nobody pressed
    // the button.
    QVERIFY(pressed);
    QVERIFY(!run.document());
    QVERIFY(!QFile::exists(file));
    QVERIFY(!shownProgress());
    // Stopping at the user's wish is no error, so no message may have been shown.
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaProgress::endlessStatementIsStopped_data()
{
    // How far the clock moves at a step. With half a second, some 600 steps fit into the 5 minute
    // limit, which leaves time for the click; with 60 * 1000 a few steps pass the limit, and the
    // test needn't wait real minutes.
    QTest::addColumn<int>("clockStepMs");
    QTest::addColumn<bool>("annulla");
    QTest::newRow("Annulla pressed") << ProgressWindow::showAfterMs << true;
    QTest::newRow("over the limit") << 60 * 1000 << false;
}

// A statement of the archive that never ends (here a recursive query without
// an end) shows the progress window while it runs: "Annulla" stops it and the
// run ends quietly; left alone, it is stopped at the limit, with a message.
void TestStampaProgress::endlessStatementIsStopped()
{
    QFETCH(int, clockStepMs);
    QFETCH(bool, annulla);
    StampaFixture fixture;
    QVERIFY(fixture.isValid());
    // The recursion has no WHERE to end it, so i grows for ever and count(*) never yields its row.
    // Only an interruption from outside can end the statement.
    fixture.writeCatalogueRequest(
        6, 1,
        {{QStringLiteral("Setup"), false},
         {QStringLiteral("QuerySottoreport1"), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                              "FROM n) SELECT count(*) AS Logo FROM n")}});
    m_clock = std::make_unique<SteppingClock>(clockStepMs);
    Platform::setClock(m_clock.get());
    QString heading;
    QTimer::singleShot(0, [&] {
        ProgressWindow *window = shownProgress();
        QVERIFY(window);
        // Copied while the window is up, because it is gone once the run ends. The later
        // comparison also proves that the lambda ran: otherwise the heading would still be empty.
        heading = child<QLabel>(*window, "lblPreparazione")->text();
        if (annulla)
            QTest::mouseClick(child<QPushButton>(*window, "btnAnnulla"), Qt::LeftButton);
    });
    // The answer must be ready before start(), as the message comes up inside it. It is given only
    // where a message is expected.
    if (!annulla)
        m_platform.messages().answer(QMessageBox::Ok);
    ReportRun run;
    // The two ways of stopping must stay distinct for the caller: the user's choice gives Ended,
    // the limit gives Failed.
    QCOMPARE(run.start(), annulla ? ReportRun::Outcome::Ended : ReportRun::Outcome::Failed);
    QCOMPARE(heading, QStringLiteral("Lettura dei dati della stampa…"));
    QVERIFY(!shownProgress());
    if (annulla) {
        QVERIFY(m_platform.messages().log().isEmpty());
        return;
    }
    // Only the limit leaves a text to check: it names the report and tells the user what to do
    // next.
    QCOMPARE(run.errorMessage(),
             QStringLiteral("La stampa \"CertificatoBattesimo.rpt\" si è fermata: un'istruzione sull'archivio è durata "
                            "più di 5 minuti ed è stata interrotta. Restringere i dati con il filtro, o far controllare il "
                            "testo SQL della stampa al tecnico della parrocchia."));
}

QTEST_MAIN(TestStampaProgress)
#include "tst_stampa_progress.moc"
