// The "Statistiche" window: the last year ended shown first, the table and the
// chart following the range, a double click on a number opening the faithful
// list on the persons it counts, the workbook read back, the rows of the
// printed page and its request.

#include "Dataset.h"
#include "FedeliFixture.h"
#include "StampaStatistiche.h"
#include "StatisticheFinestra.h"
#include "StatisticheGrafico.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmStatistiche.h"
#include "WorkbookReadBack.h"

#include <QAbstractItemModelTester>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using F = FedeliFixture;

// Runs the statistics window against a small archive with known sacraments and compares what it
// shows, exports and prints with numbers worked out by hand. init() fixes the date, writes the
// persons' data and creates the windows; a test then passes a script to inWindow(), which runs it
// while the window is open and closes the window afterwards. Answers to messages, file choices and
// further windows are queued on m_platform before the action that asks for them. The workbook and
// the printed rows are read back once the window is closed, from the saved file and from the
// archive.
class TestStatisticheFinestra : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test, so the rows one test prints are
    // not there for the next.
    void init();
    void cleanup();
    void opensOnTheLastYearEnded();
    void theChartFollowsTheRange();
    void aDoubleClickListsThePersonsCounted();
    void exportWritesTheTable();
    void printWritesThisComputersRowsAndTheRequest();

private:
    // Dereferences the global pointer unchecked, so it can be used only while the windows created
    // in init() exist.
    TfrmStatistiche &window() const { return *frmStatistiche; }
    // Opens the window modally and runs 'script' in it before "Indietro".
    void inWindow(const std::function<void(TfrmStatistiche &)> &script);
    QString cell(int row, int column) const;

    TestPlatform m_platform;
    std::unique_ptr<FedeliFixture> m_fixture;
    // Kept from init() so that cleanup() destroys the same entries that were created.
    WindowEntries m_windows;
};

void TestStatisticheFinestra::init()
{
    m_platform.reset();
    // With today in March 2025 the last year ended is 2024, the year the tests expect on opening.
    // The date is set before the windows are created.
    m_platform.clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    m_fixture = std::make_unique<FedeliFixture>();
    // On failure QVERIFY leaves init() at once, so the updates below do not run on an archive that
    // could not be prepared.
    QVERIFY(m_fixture->isValid());
    // D'Amico baptised in 2024 at 2 years, Rosati in 2024 under a year and
    // confirmed, Rossi baptised in 2023 elsewhere (no register), Verdi died in
    // 2024; Bianchi (cancelled) baptised in 2024. The marriage of D'Amico and
    // Rosati moved to 2024 with its register.
    for (const char *sql : {
             "update Fedeli set DataNascita = '2022-01-10 00:00:00', Batt_DataBattesimo = '2024-02-01 00:00:00', "
             "Batt_Vol = '7', Batt_Num = '12' where Id = 2",
             "update Fedeli set DataNascita = '2024-01-05 00:00:00', Batt_DataBattesimo = '2024-03-01 00:00:00', "
             "Batt_Num = '13', Cresima_Data = '2024-05-05 00:00:00', Cresima_Vol = '2' where Id = 3",
             "update Fedeli set Batt_DataBattesimo = '2023-06-01 00:00:00', Batt_Parrocchia = 'Altrove' where Id = 4",
             "update Fedeli set Morte_DataOra = '2024-11-02 08:00:00', Morte_Num = '3' where Id = 5",
             "update Fedeli set Batt_DataBattesimo = '2024-04-01 00:00:00', Batt_Vol = '7' where Id = 1",
             "update FedeliMatrimoni set Matr_Data = '2024-09-07 00:00:00', Matr_Vol = '1' where Id = 1",
         })
        m_fixture->archive().execute(QString::fromUtf8(sql));
    m_windows = StatisticheFinestra::windowEntries(form_DB);
    createWindows(m_windows);
}

void TestStatisticheFinestra::cleanup()
{
    // Teardown goes in the reverse order of init(): windows first, then the fixture under them.
    // The check on failures comes last because a failing QVERIFY returns, and would skip whatever
    // followed it.
    destroyWindows(m_windows);
    m_fixture.reset();
    QVERIFY(m_platform.messages().failures().isEmpty());
}

void TestStatisticheFinestra::inWindow(const std::function<void(TfrmStatistiche &)> &script)
{
    // The handler is registered before the window opens, because apriStatistiche() returns only
    // after the window is closed. That also makes capturing the script by reference sound.
    m_platform.messages().window(QStringLiteral("frmStatistiche"), [&](QDialog &) {
        script(window());
        // A failed QCOMPARE returns from the script's lambda only, so this click still closes the
        // window and the test does not hang in it.
        window().spdIndietro->click();
    });
    apriStatistiche();
    // Nothing queued may be left over: a script that never ran, or a message that never came,
    // would otherwise go unnoticed.
    QCOMPARE(m_platform.messages().pending(), 0);
}

QString TestStatisticheFinestra::cell(int row, int column) const
{
    const QAbstractItemModel *model = window().grdStatistiche->model();
    return model->data(model->index(row, column)).toString();
}

void TestStatisticheFinestra::opensOnTheLastYearEnded()
{
    inWindow([this](TfrmStatistiche &w) {
        // The tester checks the model's consistency as soon as it is constructed and again on the
        // model's signals, reporting problems as test failures.
        QAbstractItemModelTester tester(w.grdStatistiche->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(w.spnDa->value(), 2024);
        QCOMPARE(w.spnA->value(), 2024);
        const QAbstractItemModel *model = w.grdStatistiche->model();
        // One row for each year of the range plus the total: 2024 to 2024 gives 1 + 1 = 2.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("2024"));
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("Totale"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Battesimi\nsotto 1 anno"));
        // Baptisms, under 1, 1 to 7, 7 and over, communions, confirmations, marriages, deaths.
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << cell(0, c);
        // D'Amico, born in January 2022 and baptised in February 2024, falls in 1 to 7; Rosati,
        // baptised at two months, falls under 1. Bianchi is cancelled and not counted, so the
        // baptisms are 2, the sum of the three age columns.
        QCOMPARE(row, (QStringList{"2", "1", "1", "0", "0", "1", "1", "1"}));
        QStringList others;
        // The three persons are D'Amico, Rosati and Rossi, since Bianchi is cancelled and Verdi
        // has a recorded death. No note on baptisms without a register is expected, as Rossi's is
        // of 2023, outside this range.
        for (int r = 0; r < w.grdAltri->rowCount(); ++r)
            others << w.grdAltri->item(r, 0)->text() + u'=' + w.grdAltri->item(r, 1)->text();
        // The archive has the families' tables, and no family yet.
        QCOMPARE(others, (QStringList{QStringLiteral("Persone in archivio (non annullate, senza morte registrata)=3"),
                                      QStringLiteral("Famiglie=0")}));
    });
}

void TestStatisticheFinestra::theChartFollowsTheRange()
{
    inWindow([](TfrmStatistiche &w) {
        // Only the first year changes, giving 2022 to 2024. The chart and the table are read
        // straight after, without processing events, so they have to be updated within this call.
        w.spnDa->setValue(2022);
        // value(0) gives a null pointer when the chart has no series, and the cast keeps it null,
        // so the next check fails instead of the test crashing.
        const auto *series = qobject_cast<QBarSeries *>(w.chtStatistiche->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(w.chtStatistiche->chart()->title(), QStringLiteral("Sacramenti dal 2022 al 2024"));
        // Five sets against the table's eight number columns: the three age bands of the baptisms
        // are not drawn.
        QCOMPARE(series->count(), 5);
        QStringList labels;
        QSet<QRgb> colours;
        for (QBarSet *set : series->barSets()) {
            labels << set->label();
            // Gathered in a set, two series of the same colour would count once and bring the size
            // below 5.
            colours << set->color().rgb();
        }
        QCOMPARE(labels, (QStringList{"Battesimi", "Prime comunioni", "Cresime", "Matrimoni", "Defunti"}));
        QCOMPARE(colours.size(), 5);
        const QBarSet *baptisms = series->barSets().first();
        // One value for each year, in order: 0 for 2022, 0 for 2023 because Rossi's baptism has no
        // register data, 2 for 2024.
        QCOMPARE(baptisms->count(), 3);
        QCOMPARE((QList<qreal>{baptisms->at(0), baptisms->at(1), baptisms->at(2)}), (QList<qreal>{0, 0, 2}));
        QCOMPARE(w.grdStatistiche->model()->rowCount(), 4);
        // The note of Rossi's baptism, dated without a register of this parish.
        QStringList notes;
        for (int r = 0; r < w.grdAltri->rowCount(); ++r)
            notes << w.grdAltri->item(r, 1)->text() + u' ' + w.grdAltri->item(r, 0)->text();
        QVERIFY2(notes.contains(QStringLiteral("1 Battesimi senza dati di registro non contati")), qPrintable(notes.join(u'|')));
        // The picture of the printed page is the chart drawn.
        const QImage picture = StatisticheGrafico::immagine(w.risultato(), QSize(500, 300));
        QCOMPARE(picture.size(), QSize(500, 300));
        // Setting STAT_PICTURE to a file path saves the picture there for a look by eye; without
        // it nothing is written.
        if (!qEnvironmentVariableIsEmpty("STAT_PICTURE"))
            picture.save(qEnvironmentVariable("STAT_PICTURE"));
        // Its bars in their colours: the baptisms' and the deaths'.
        int baptismPixels = 0, deathPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // The comparison adds 1 for an exact match of colour, so blended pixels at the
                // edges of a bar are not counted. The thresholds below are therefore minimums,
                // lower for the deaths, which are 1 against 2 baptisms.
                baptismPixels += pixel == StatisticheGrafico::colore(Statistiche::Atto::Battesimo).rgb();
                deathPixels += pixel == StatisticheGrafico::colore(Statistiche::Atto::Morte).rgb();
            }
        QVERIFY2(baptismPixels > 200 && deathPixels > 100,
                 qPrintable(QStringLiteral("%1 %2").arg(baptismPixels).arg(deathPixels)));
    });
}

void TestStatisticheFinestra::aDoubleClickListsThePersonsCounted()
{
    inWindow([this](TfrmStatistiche &w) {
        QStringList shown;
        m_platform.messages().window(QStringLiteral("frmGrigliaFedeli"), [&](QDialog &list) {
            // Read while the list is open, before the click closes it; the comparison is made
            // after the double click has returned.
            shown = m_fixture->listed();
            list.findChild<QToolButton *>(QStringLiteral("spdIndietro"))->click();
        });
        // The marriages of 2024: both spouses.
        w.grdStatistiche->setCurrentIndex(w.grdStatistiche->model()->index(0, 6));
        // The slot is called directly, without a mouse event, and works on the current cell set
        // just before: row 0 is 2024, column 6 the marriages.
        w.grdStatisticheDblClick();
        QCOMPARE(shown, (QStringList{"D'Amico", "Rosati"}));
        // Checked once the list is closed: the filter excludes cancelled persons and keeps no
        // restriction to the two spouses.
        QCOMPARE(m_fixture->db().TableCercaFedeli->filter(), QStringLiteral("Annullato = 0"));
        // A number of nobody says so and opens nothing.
        m_platform.messages().answer(QStringLiteral("Nessun fedele è contato in questo numero."), QMessageBox::Ok);
        // Column 3 holds the baptisms at 7 and over, which are 0 in 2024.
        w.grdStatistiche->setCurrentIndex(w.grdStatistiche->model()->index(0, 3));
        w.grdStatisticheDblClick();
    });
}

void TestStatisticheFinestra::exportWritesTheTable()
{
    QTemporaryDir folder;
    // The name is given without an extension; the file is then looked for with .xlsx added.
    const QString file = folder.filePath(QStringLiteral("numeri"));
    inWindow([&](TfrmStatistiche &w) {
        w.impostaAnni(2023, 2024);
        // The file choice and the reply to the message are both queued before the click, which
        // needs them while it runs.
        m_platform.messages().choice(file);
        m_platform.messages().answer(QMessageBox::Ok);
        w.spdEsportaClick();
    });
    const WorkbookReadBack book = WorkbookReadBack::read(file + QStringLiteral(".xlsx"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheets, QStringList{QStringLiteral("Statistiche")});
    QStringList rows;
    for (const QVector<WorkbookReadBack::Cell> &row : book.rows) {
        QStringList cells;
        // Empty cells are left out, so a row shorter than the table, such as a label with its
        // number, joins without trailing separators.
        for (const WorkbookReadBack::Cell &cell : row)
            if (cell.kind != QLatin1String("empty"))
                cells << cell.value.toString();
        rows << cells.join(u'|');
    }
    // The line breaks of the window's headers are spaces in the workbook.
    QCOMPARE(rows.value(0), QStringLiteral("Anno|Battesimi|Battesimi sotto 1 anno|Battesimi da 1 a 7 anni|Battesimi oltre 7 "
                                           "anni|Prime comunioni|Cresime|Matrimoni|Defunti"));
    QCOMPARE(book.rows.value(0).value(0).bold, true);
    // The numbers are numbers, not texts.
    QCOMPARE(book.rows.value(2).value(1).kind, QStringLiteral("number"));
    // Row 0 is the header, so mid(1, 3) takes 2023, 2024 and the total. The year 2023 is all
    // zeros, its one baptism appearing only in the note checked below, so the total equals 2024.
    QCOMPARE(rows.mid(1, 3), (QStringList{"2023|0|0|0|0|0|0|0|0", "2024|2|1|1|0|0|1|1|1", "Totale|2|1|1|0|0|1|1|1"}));
    QVERIFY(rows.contains(QStringLiteral("Persone in archivio (non annullate, senza morte registrata)|3")));
    QVERIFY(rows.contains(QStringLiteral("Battesimi senza dati di registro non contati|1")));
}

void TestStatisticheFinestra::printWritesThisComputersRowsAndTheRequest()
{
    FormsArchive &archive = m_fixture->archive();
    // A row of another computer, which must still be there after both prints.
    archive.execute(QStringLiteral("insert into TempStatistiche (NomeComputer, Riga, Anno) values ('ALTRO', 1, '1999')"));
    inWindow([](TfrmStatistiche &w) {
        w.spdStampaClick();
        // Printed twice: the rows of the first print replaced.
        w.spdStampaClick();
    });
    // Row 0 carries the chart, so the table's rows start from 1. Had the second print added to the
    // first, there would be four rows here.
    QCOMPARE(archive.column(QStringLiteral("select Anno from TempStatistiche where NomeComputer = 'PC-PROVA' and Riga > 0 "
                                           "order by Riga")),
             (QStringList{"2024", "Totale"}));
    QCOMPARE(archive.value(QStringLiteral("select Battesimi || ' ' || Matrimoni || ' ' || Titolo from TempStatistiche "
                                          "where NomeComputer = 'PC-PROVA' and Riga = 1")),
             QStringLiteral("2 1 Sacramenti dell'anno 2024"));
    QCOMPARE(archive.value(QStringLiteral("select count(*) from TempStatistiche where NomeComputer = 'ALTRO'")),
             QStringLiteral("1"));
    // The chart, a PNG picture of the page's size.
    auto rows = m_fixture->db().Connessione.query(
        QStringLiteral("select Grafico from TempStatistiche where NomeComputer = 'PC-PROVA' and Riga = 0"));
    QVERIFY(rows->next());
    // Data that is not a PNG gives a null image of size 0 by 0, which the size comparison then
    // rejects.
    const QImage chart = QImage::fromData(rows->blob(0), "PNG");
    QCOMPARE(chart.size(), QSize(larghezzaGraficoStampa, altezzaGraficoStampa));
    QVERIFY(!rows->next());
    // The request names the template and this computer's rows, as a quoted literal.
    QCOMPARE(archive.value(QStringLiteral("select NomeReport from TempStampa where NomeComputer = 'PC-PROVA'"))
                 .endsWith(QStringLiteral("/Statistiche.rpt")),
             true);
    const QString query = archive.value(QStringLiteral("select Query from TempStampa where NomeComputer = 'PC-PROVA'"));
    QVERIFY2(query.endsWith(QStringLiteral("TempStatistiche.NomeComputer = 'PC-PROVA' ORDER BY TempStatistiche.Riga")),
             qPrintable(query));
    QCOMPARE(archive.value(QStringLiteral("select QuerySottoreport1 from TempStampa where NomeComputer = 'PC-PROVA'")),
             QStringLiteral("SELECT TempStatistiche.Grafico FROM TempStatistiche WHERE TempStatistiche.Riga = 0 AND "
                            "TempStatistiche.NomeComputer = 'PC-PROVA'"));
}

// Provides a main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStatisticheFinestra)
#include "tst_forms_statistiche.moc"
