// The postcode finder: the streets of one municipality, searched by hamlet and
// street, a choice by double click, and "Indietro" that reports none.

#include "Comuni.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "FormsArchive.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "SearchBoxes.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmTrovaCap.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

// Each test queues a script for the window named frmTrovaCap and then calls trovaCap(), which runs
// that script while the finder is open. What the script reads goes into locals of the test and is
// compared once the call has returned. The result has three parts: the return value, the global
// TrovaCapAnnullato and the record on which TableIndirizzi is left.
class TestTrovaCap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void finderAsTheUserSeesIt();
    void theStreetsOfOneMunicipality();
    void search_data();
    void search();
    void doubleClickChoosesTheStreet();
    void indietroReportsNoChoice();
    void reopenedWithEmptyBoxes();
    void nothingToChooseInAnEmptyFinder();

private:
    QStringList shownStreets() const;
    void doubleClickRow(int row);

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_db = nullptr;
};

void TestTrovaCap::init()
{
    // One platform object serves all the tests, so its messages, failures and waiting scripts are
    // cleared before each of them.
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    // Points into the archive, so it is valid only until cleanup() resets m_archive.
    m_db = &m_archive->db();
    // One municipality gets four streets, one gets a single street and one gets none. Two names
    // share the beginning "Zzolla", so a search by prefix would mix their streets. The streets are
    // not inserted in the order the finder must show, which makes the sorting visible.
    for (const char *sql : {
             "insert into Comuni (ID, Comune, Provincia, Cap) values (90001, 'Zzolla', 'TO', '99100'), "
             "(90002, 'Zzolla d''Arda', 'TO', '99010'), (90003, 'Zzeta Bassa', 'TO', '99300')",
             "insert into Indirizzi (id_cap, Comune_ID, Indirizzo, NumeroCivico, Frazione, Cap) values "
             "(990001, 90002, 'Via Roma', '1-99', 'Ca'' di Sopra', '99011'), "
             "(990002, 90002, 'Via Verdi', '', 'Ca'' di Sotto', '99012'), "
             "(990003, 90002, 'Piazza Duomo', '2', '', '99010'), "
             "(990004, 90002, 'Vicolo Stretto', '', 'Ca'' di Sopra', '99013'), "
             "(990005, 90001, 'Via Roma', '', '', '99100')",
         })
        m_archive->execute(QString::fromUtf8(sql));
    // frmTrovaCap can be used from here until cleanup() destroys the windows.
    createWindows(Comuni::windowEntries(m_db));
    // The flag is global and keeps the value left by the test before. From false, a later true can
    // only come from the call under test.
    TrovaCapAnnullato = false;
}

void TestTrovaCap::cleanup()
{
    // The windows work on the datasets of m_db, so they go before the archive that owns it.
    destroyWindows(Comuni::windowEntries(m_db));
    m_archive.reset();
    // Checked after the teardown, because a failing QVERIFY2 returns at once and would otherwise
    // leave the windows and the archive to the next test.
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // A script still waiting here belongs to a window that never opened.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Street and postcode of each row the finder shows, in order.
QStringList TestTrovaCap::shownStreets() const
{
    QStringList streets;
    Dataset *shown = m_db->TableIndirizzi;
    // The position counts the rows that pass the filter, in the order shown, and rowAt() turns it
    // into the row number that textAt() expects. A row comes out as "Via Roma/99011".
    for (int position = 0; position < shown->recordCount(); ++position) {
        const int row = shown->rowAt(position);
        streets.append(shown->textAt(row, shown->fieldByName(QStringLiteral("Indirizzo"))->index()) + u'/'
                       + shown->textAt(row, shown->fieldByName(QStringLiteral("Cap"))->index()));
    }
    return streets;
}

void TestTrovaCap::doubleClickRow(int row)
{
    DataGrid *grid = frmTrovaCap->DBGrid1;
    // Column 1 is the street, the second of the finder's columns. The view gives the cell's
    // rectangle, so the click finds it whatever the widths are.
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void TestTrovaCap::finderAsTheUserSeesIt()
{
    TfrmTrovaCap &finder = *frmTrovaCap;
    QCOMPARE(finder.windowTitle(), QStringLiteral("Trova Cap"));
    // With neither a help nor a close button in the title bar, the user leaves by "Indietro" or by
    // choosing a street.
    QVERIFY(!(finder.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(finder.windowFlags() & Qt::WindowCloseButtonHint));
    // Field, heading and width of each column. NumeroCivico is the one whose heading differs from
    // its field. The order counts too, since doubleClickRow() clicks in column 1.
    const QList<DataGrid::Column> columns = {
        {"Frazione", "Frazione", 224}, {"Indirizzo", "Indirizzo", 275}, {"NumeroCivico", "Civico", 163}, {"Cap", "Cap", 82}};
    QCOMPARE(finder.DBGrid1->columns(), columns);
    QCOMPARE(finder.DBGrid1->dataSource(), m_db->SourceIndirizzi);
    // "Indietro" is the only picture button: nothing confirms a choice but the double click on a
    // row.
    QCOMPARE(finder.findChildren<PictureButton *>().size(), 1);
    QCOMPARE(finder.spdIndietro->text(), QStringLiteral("Indietro"));
    QCOMPARE(finder.spdIndietro->toolTip(), QStringLiteral("Torna indietro"));
    QCOMPARE(finder.GroupBox1->title(), QStringLiteral("Cerca"));
    QCOMPARE(finder.Edit1->accessibleName(), QStringLiteral("Frazione"));
    QCOMPARE(finder.Edit2->accessibleName(), QStringLiteral("Indirizzo"));

    // Its own layout key, with the finders' words, not loaded at start-up.
    QCOMPARE(finder.layoutMenu->key(), QStringLiteral("frmTrovaCap"));
    QVERIFY(!GridLayoutMenu::startUpKeys().contains(QStringLiteral("frmTrovaCap")));
    QStringList items;
    for (QAction *action : finder.DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva Griglia", "Elimina colonna", "Reset Colonne"}));

    // The maximized state is asked of the window once it is on the screen. No modal run closes it
    // here, so the test hides it by hand.
    activate(finder);
    QVERIFY(finder.windowState() & Qt::WindowMaximized);
    finder.hide();
}

void TestTrovaCap::theStreetsOfOneMunicipality()
{
    // The name is compared whole, with its apostrophe doubled for SQL. Cap is written with its
    // table because Comuni and Indirizzi both have a column of that name.
    const QString sql = Comuni::indirizziDelComune(QStringLiteral("Zzolla d'Arda"));
    QCOMPARE(sql, QStringLiteral("SELECT id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, Comuni.Comune "
                                 "FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID where Comune = "
                                 "'Zzolla d''Arda' order by Frazione, Indirizzo"));
    QStringList shown;
    // The rows are read while the finder is open, then "Indietro" ends the modal run. Without that
    // press trovaCap() would not return.
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &finder) {
        shown = shownStreets();
        press(finder, "spdIndietro");
    });
    QVERIFY(!trovaCap(sql));
    // The empty hamlet sorts first, which puts Piazza Duomo on top. Next come the two streets of
    // Ca' di Sopra, "Via" before "Vic", and last the one of Ca' di Sotto.
    QCOMPARE(shown, (QStringList{"Piazza Duomo/99010", "Via Roma/99011", "Vicolo Stretto/99013", "Via Verdi/99012"}));
    // The dataset keeps the query after the finder has closed, so its caller can still read the
    // current record.
    QCOMPARE(m_db->TableIndirizzi->sql(), sql);
}

void TestTrovaCap::search_data()
{
    // Each row gives the text typed in the two boxes, the exact filter expected on the dataset and
    // the streets left by it.
    QTest::addColumn<QString>("frazione");
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("streets");
    // "Ca' di Sop" is long enough to tell Sopra from Sotto, so two of the three streets with a
    // hamlet remain.
    QTest::newRow("hamlet, apostrophe doubled")
        << "Ca' di Sop"
        << ""
        << "Frazione like 'Ca'' di Sop*'" << QStringList{"Via Roma/99011", "Vicolo Stretto/99013"};
    // Typed in small letters, "vi" still finds "Via" and "Vicolo": the comparison ignores case. An
    // empty hamlet box adds no condition.
    QTest::newRow("street alone") << ""
                                  << "vi"
                                  << "Indirizzo like 'vi*'"
                                  << QStringList{"Via Roma/99011", "Vicolo Stretto/99013", "Via Verdi/99012"};
    // "Ca'" alone would leave three streets. "Via" then takes away Vicolo Stretto, which shows
    // that the two conditions are joined by "and".
    QTest::newRow("both") << "Ca'"
                          << "Via"
                          << "Frazione like 'Ca''*' and Indirizzo like 'Via*'"
                          << QStringList{"Via Roma/99011", "Via Verdi/99012"};
    // Piazza Duomo has an empty hamlet and must still appear, the star in the first box having
    // added nothing to the filter.
    QTest::newRow("a star is no condition") << "*"
                                            << "Piazza"
                                            << "Indirizzo like 'Piazza*'" << QStringList{"Piazza Duomo/99010"};
}

void TestTrovaCap::search()
{
    QFETCH(QString, frazione);
    QFETCH(QString, indirizzo);
    QFETCH(QString, filter);
    QFETCH(QStringList, streets);
    QString filterSet;
    QStringList shown;
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &finder) {
        // Nothing but the typing sets the filter: no Enter and no button. Filter and rows are read
        // before "Indietro", while the finder still holds them.
        QTest::keyClicks(frmTrovaCap->Edit1, frazione);
        QTest::keyClicks(frmTrovaCap->Edit2, indirizzo);
        filterSet = m_db->TableIndirizzi->filter();
        shown = shownStreets();
        press(finder, "spdIndietro");
    });
    trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzolla d'Arda")));
    QCOMPARE(filterSet, filter);
    QCOMPARE(shown, streets);
}

void TestTrovaCap::doubleClickChoosesTheStreet()
{
    // Starts from true, so that the false found below must have been set by the choice.
    TrovaCapAnnullato = true;
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &) {
        QTest::keyClicks(frmTrovaCap->Edit2, QStringLiteral("V"));
        // Rows count within the filtered list. "V" leaves Via Roma, Vicolo Stretto and Via Verdi,
        // so row 2 is Via Verdi. Without the filter, row 2 would be Vicolo Stretto with 99013.
        doubleClickRow(2);
    });
    QVERIFY(trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzolla d'Arda"))));
    QVERIFY(!TrovaCapAnnullato);
    // The choice is handed over as the current record of TableIndirizzi, so it must outlive the
    // closing of the finder.
    QCOMPARE(m_db->TableIndirizzi->fieldByName(QStringLiteral("Cap"))->asString(), QStringLiteral("99012"));
    QCOMPARE(m_db->TableIndirizzi->fieldByName(QStringLiteral("Indirizzo"))->asString(), QStringLiteral("Via Verdi"));
}

void TestTrovaCap::indietroReportsNoChoice()
{
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &finder) {
        DataGrid *grid = frmTrovaCap->DBGrid1;
        // A single click moves the current record to the second row, number 1 as recNo() counts
        // from zero, but chooses nothing: the call still returns false.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(1, 1)).center());
        QCOMPARE(m_db->TableIndirizzi->recNo(), 1);
        press(finder, "spdIndietro");
    });
    QVERIFY(!trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzolla d'Arda"))));
    QVERIFY(TrovaCapAnnullato);

    // A close request of the window manager is "Indietro" too.
    TrovaCapAnnullato = false;
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [](QDialog &finder) { finder.close(); });
    QVERIFY(!trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzolla"))));
    QVERIFY(TrovaCapAnnullato);
}

// The first opening leaves text in both boxes and a filter that lets one street through. The
// second, on another municipality, must start with neither.
void TestTrovaCap::reopenedWithEmptyBoxes()
{
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &finder) {
        QTest::keyClicks(frmTrovaCap->Edit1, QStringLiteral("Ca'"));
        QTest::keyClicks(frmTrovaCap->Edit2, QStringLiteral("Vic"));
        QCOMPARE(m_db->TableIndirizzi->recordCount(), 1);
        press(finder, "spdIndietro");
    });
    trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzolla d'Arda")));

    QStringList boxes;
    // A text that no filter has: if the second script did not run, the comparison with an empty
    // filter fails instead of passing by chance.
    QString filterShown = QStringLiteral("<not shown>");
    QStringList shown;
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &) {
        boxes = QStringList{frmTrovaCap->Edit1->text(), frmTrovaCap->Edit2->text()};
        filterShown = m_db->TableIndirizzi->filter();
        shown = shownStreets();
        doubleClickRow(0);
    });
    QVERIFY(trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzolla"))));
    QCOMPARE(boxes, (QStringList{QString(), QString()}));
    QCOMPARE(filterShown, QString());
    // This street has no hamlet, so the old filter on "Ca'" would have hidden it.
    QCOMPARE(shown, QStringList{"Via Roma/99100"});
    QCOMPARE(m_db->TableIndirizzi->fieldByName(QStringLiteral("Cap"))->asString(), QStringLiteral("99100"));
}

// The municipality exists but has no streets, so the query gives an empty grid. A double click
// there has no record to choose and must leave the finder open.
void TestTrovaCap::nothingToChooseInAnEmptyFinder()
{
    m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &finder) {
        QCOMPARE(m_db->TableIndirizzi->recordCount(), 0);
        doubleClickRow(0);
        QVERIFY(finder.isVisible());
        press(finder, "spdIndietro");
    });
    QVERIFY(!trovaCap(Comuni::indirizziDelComune(QStringLiteral("Zzeta Bassa"))));
    // The flag was false after init(), so it is this "Indietro" that set it.
    QVERIFY(TrovaCapAnnullato);
}

// Creates the QApplication that the windows need and runs the test slots, each between init() and
// cleanup().
QTEST_MAIN(TestTrovaCap)
#include "tst_forms_trovacap.moc"
