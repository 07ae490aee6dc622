// The spouse finder: every person of the registry narrowed by the beginning of
// the surname or name and by the sex, the sort of a title click, its layout
// key, a choice by double click, and "Indietro" that reports none.

#include "DataGrid.h"
#include "Dataset.h"
#include "GridLayoutMenu.h"
#include "MatrimoniFixture.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "SearchBoxes.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmTrovaConiuge.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using F = MatrimoniFixture;

// Searches, sorts and chooses in the spouse finder with simulated keys and clicks. The finder
// works directly on TableConiugi: the boxes set the table's filter, a title click sets its sort,
// and the chosen person is its current row. Whether a choice was made is told by the global
// TrovaConiugeAnnullato, which is false after a double click on a person and true after leaving.
// Each test opens the finder through find, which clears the old search and runs the script while
// the form is modal, so the script has to end by closing it.
class TestTrovaConiuge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void finderAsTheUserSeesIt();
    void search_data();
    void search();
    void titleClickAlternatesTheDirection();
    void doubleClickChoosesThePerson();
    void indietroReportsNoChoice();

private:
    // The finder shown as the marriage editor shows it; the script works in it.
    void find(std::function<void(TfrmTrovaConiuge &)> script);
    QStringList shownPersons() const;
    void doubleClickRow(int row);

    TestPlatform m_platform;
    // Built in init and released in cleanup, so the rows added for one test do not reach the next.
    std::unique_ptr<MatrimoniFixture> m_fixture;
};

void TestTrovaConiuge::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<MatrimoniFixture>();
    QVERIFY(m_fixture->isValid());
    // One more man whose surname begins as others do, and a sex written out
    // in full by hand in an older archive.
    m_fixture->archive().execute(QStringLiteral("insert into Fedeli (Id, Cognome, Nome, Sesso, NominativoVisualizzato) values "
                                                "(5, 'Rossetti', 'Marco', 'M', 'Rossetti Marco'), "
                                                "(6, 'Rovere', 'Mauro', 'Maschio', 'Rovere Mauro')"));
    // The rows went in behind the table's back, so it has to read the archive again to show them.
    m_fixture->db().TableConiugi->requery();
    // A global outlives the test that set it, so it starts from a known value here.
    TrovaConiugeAnnullato = false;
}

void TestTrovaConiuge::cleanup()
{
    // Released before the checks, which return at the first failure.
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The filter and the boxes are cleared before the finder opens, so each script starts from the
// whole list. The script is queued ahead of execModal, which returns only when the finder has
// closed.
void TestTrovaConiuge::find(std::function<void(TfrmTrovaConiuge &)> script)
{
    m_fixture->db().TableConiugi->setFilter(QString());
    frmTrovaConiuge->clearSearch();
    m_platform.messages().window(QStringLiteral("frmTrovaConiuge"), [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmTrovaConiuge &>(shown));
    });
    Platform::messages().execModal(*frmTrovaConiuge);
}

// Surname and name of each row the finder shows, in order.
QStringList TestTrovaConiuge::shownPersons() const
{
    QStringList persons;
    Dataset *shown = m_fixture->db().TableConiugi;
    // The positions of the two fields are looked up once. rowAt then turns a place on display into
    // the row that textAt reads, so the result follows the filter and the sort.
    const int surname = shown->fieldByName(QStringLiteral("Cognome"))->index();
    const int name = shown->fieldByName(QStringLiteral("Nome"))->index();
    for (int position = 0; position < shown->recordCount(); ++position) {
        const int row = shown->rowAt(position);
        persons.append(shown->textAt(row, surname) + u' ' + shown->textAt(row, name));
    }
    return persons;
}

// The click goes to the viewport, where an item view receives its mouse events, at the middle of
// the row's first cell.
void TestTrovaConiuge::doubleClickRow(int row)
{
    DataGrid *grid = frmTrovaConiuge->DBGrid1;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(grid->model()->index(row, 0)).center());
}

void TestTrovaConiuge::finderAsTheUserSeesIt()
{
    TfrmTrovaConiuge &finder = *frmTrovaConiuge;
    QCOMPARE(finder.windowTitle(), QStringLiteral("Coniugi"));
    // Without a close button in the title bar, Indietro is the way out that the user sees.
    QVERIFY(!(finder.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(finder.property("helpContext").toInt(), 0);
    // Field, title and width of each column, in the order shown.
    const QList<DataGrid::Column> columns = {{"Cognome", "Cognome", 180},
                                             {"Nome", "Nome", 140},
                                             {"DataNascita", "Data Nascita", 90},
                                             {"Sesso", "Sesso", 50},
                                             {"CodFiscale", "CodFiscale", 150}};
    QCOMPARE(finder.DBGrid1->columns(), columns);
    QCOMPARE(finder.DBGrid1->dataSource(), m_fixture->db().SourceConiugi);
    // The grid only shows persons: no key or click opens a cell for editing.
    QVERIFY(finder.DBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers);
    QCOMPARE(finder.findChildren<PictureButton *>().size(), 1);
    QCOMPARE(finder.spdIndietro->text(), QStringLiteral("Indietro"));
    QCOMPARE(finder.GroupBox1->title(), QStringLiteral("Cerca"));
    QCOMPARE(finder.Edit1->accessibleName() + u'|' + finder.Edit2->accessibleName() + u'|' + finder.Edit3->accessibleName(),
             QStringLiteral("Cognome|Nome|Sesso"));

    // Its layout is kept under its own key and loaded at start-up.
    QCOMPARE(finder.layoutMenu->key(), QStringLiteral("frmTrovaConiuge"));
    QVERIFY(GridLayoutMenu::startUpKeys().contains(QStringLiteral("frmTrovaConiuge")));
    QStringList items;
    for (QAction *action : finder.DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva Griglia", "Elimina colonna", "Reset Colonne"}));

    // A dialog of fixed size, not spread over the screen.
    activate(finder);
    QVERIFY(!(finder.windowState() & Qt::WindowMaximized));
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    QCOMPARE(finder.minimumSize(), finder.maximumSize());
    // Shown here without find, so it has to be hidden by hand.
    finder.hide();
}

// Surname and name match by their beginning, the sex by its whole value, and the parts in use are
// joined with "and". An empty box or a lone star adds no part, and an apostrophe is doubled so
// that it does not end the quoted text.
void TestTrovaConiuge::search_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("persons");

    // Four surnames begin with Ro. Rosati and Rossi are women, and Rovere's sex is stored as
    // Maschio, which is not equal to M, so Rossetti alone is left.
    QTest::newRow("the first letters of the surname, the men")
        << "Ro"
        << ""
        << "M"
        << "Cognome like 'Ro*' and Sesso = 'M'" << QStringList{"Rossetti Marco"};
    // A small m finds the stored M, so the comparison ignores case. Rovere is left out here too.
    QTest::newRow("the sex is the whole value") << ""
                                                << ""
                                                << "m"
                                                << "Sesso = 'm'" << QStringList{"D'Amico Luca", "Rossetti Marco", "Verdi Paolo"};
    QTest::newRow("a lone star adds nothing") << "*"
                                              << "*"
                                              << "F"
                                              << "Sesso = 'F'" << QStringList{"Rosati Carla", "Rossi Maria"};
    QTest::newRow("an apostrophe in the surname") << "D'A"
                                                  << ""
                                                  << ""
                                                  << "Cognome like 'D''A*'" << QStringList{"D'Amico Luca"};
    QTest::newRow("the first letters of the name")
        << ""
        << "Ma"
        << ""
        << "Nome like 'Ma*'" << QStringList{"Rossetti Marco", "Rossi Maria", "Rovere Mauro"};
    // Ross finds Rossetti and Rossi, Mar keeps both Marco and Maria, and F leaves Maria.
    QTest::newRow("all three") << "Ross"
                               << "Mar"
                               << "F"
                               << "Cognome like 'Ross*' and Nome like 'Mar*' and Sesso = 'F'" << QStringList{"Rossi Maria"};
    // The typed apostrophe is doubled inside its two quotes, which makes four in a row. It is a
    // valid filter that matches nobody.
    QTest::newRow("an apostrophe in the sex box") << ""
                                                  << ""
                                                  << "'"
                                                  << "Sesso = ''''" << QStringList{};
}

// The script only collects, and the comparisons wait until the finder is closed: a comparison
// failing inside the script would return before the press on Indietro.
void TestTrovaConiuge::search()
{
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, filter);
    QFETCH(QStringList, persons);
    QString filterSet;
    QStringList shown;
    QStringList everyone;
    find([&](TfrmTrovaConiuge &finder) {
        QTest::keyClicks(finder.Edit1, surname);
        QTest::keyClicks(finder.Edit2, name);
        QTest::keyClicks(finder.Edit3, sex);
        // Read straight after the typing: the filter follows the boxes with no button to press.
        filterSet = m_fixture->db().TableConiugi->filter();
        shown = shownPersons();
        // Emptied again, the boxes show every person.
        for (QLineEdit *box : {finder.Edit1, finder.Edit2, finder.Edit3})
            box->clear();
        everyone = shownPersons();
        press(finder, "spdIndietro");
    });
    QCOMPARE(filterSet, filter);
    QCOMPARE(shown, persons);
    // Six persons, the fixture's four and the two from init, in order of surname.
    QCOMPARE(everyone,
             (QStringList{"D'Amico Luca", "Rosati Carla", "Rossetti Marco", "Rossi Maria", "Rovere Mauro", "Verdi Paolo"}));
}

void TestTrovaConiuge::titleClickAlternatesTheDirection()
{
    Dataset *persons = m_fixture->db().TableConiugi;
    QStringList sorts;
    QStringList firsts;
    find([&](TfrmTrovaConiuge &finder) {
        QHeaderView *header = finder.DBGrid1->horizontalHeader();
        // Section 0 is the surname and section 1 the name, so each is clicked twice in a row
        // before the surname comes round again.
        for (int section : {0, 0, 1, 1, 0}) {
            // Ten pixels inside the section, because a click on the border between two titles is
            // taken for resizing.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
            sorts.append(persons->sort());
            firsts.append(shownPersons().first());
        }
        press(finder, "spdIndietro");
    });
    // The direction alternates whichever column was sorted before.
    QCOMPARE(sorts, (QStringList{"Cognome ASC", "Cognome DESC", "Nome ASC", "Nome DESC", "Cognome ASC"}));
    // The first row proves that the rows moved and not only the sort text: by name, Carla comes
    // first going up and Paolo going down.
    QCOMPARE(firsts, (QStringList{"D'Amico Luca", "Verdi Paolo", "Rosati Carla", "Verdi Paolo", "D'Amico Luca"}));
    // The sort belongs to the table and not to the finder, so it is taken off again.
    persons->setSort(QString());
}

void TestTrovaConiuge::doubleClickChoosesThePerson()
{
    // Set to true beforehand, so that the false expected below can only come from the choice.
    TrovaConiugeAnnullato = true;
    find([&](TfrmTrovaConiuge &finder) {
        // Ros leaves Rosati, Rossetti and Rossi. Row 1, counted from 0, is Rossetti, whose Id is
        // 5. The double click also closes the finder, so no press follows.
        QTest::keyClicks(finder.Edit1, QStringLiteral("Ros"));
        doubleClickRow(1);
    });
    QVERIFY(!TrovaConiugeAnnullato);
    QCOMPARE(m_fixture->db().TableConiugi->fieldByName(QStringLiteral("Id"))->asInteger(), qint64(5));

    // With nobody shown there is nobody to choose.
    TrovaConiugeAnnullato = true;
    find([&](TfrmTrovaConiuge &finder) {
        QTest::keyClicks(finder.Edit1, QStringLiteral("Zz"));
        QCOMPARE(m_fixture->db().TableConiugi->recordCount(), 0);
        doubleClickRow(0);
        // A double click on the empty grid neither chooses nor closes, so Indietro is still
        // needed.
        QVERIFY(finder.isVisible());
        press(finder, "spdIndietro");
    });
    QVERIFY(TrovaConiugeAnnullato);
}

void TestTrovaConiuge::indietroReportsNoChoice()
{
    find([&](TfrmTrovaConiuge &finder) {
        DataGrid *grid = finder.DBGrid1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(2, 0)).center());
        // A single click moves the table to the person, counted from 0, but that is not a choice:
        // Indietro still reports none.
        QCOMPARE(m_fixture->db().TableConiugi->recNo(), 2);
        press(finder, "spdIndietro");
    });
    QVERIFY(TrovaConiugeAnnullato);
    // The boxes are emptied for the next search.
    QTest::keyClicks(frmTrovaConiuge->Edit1, QStringLiteral("Ve"));
    find([&](TfrmTrovaConiuge &finder) {
        QVERIFY(finder.Edit1->text().isEmpty());
        // With the boxes emptied, the six persons are back.
        QCOMPARE(m_fixture->db().TableConiugi->recordCount(), 6);
        finder.close(); // the window manager's close is "Indietro" too
    });
    QVERIFY(TrovaConiugeAnnullato);
}

QTEST_MAIN(TestTrovaConiuge)
#include "tst_forms_trovaconiuge.moc"
