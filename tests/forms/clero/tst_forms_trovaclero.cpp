// The clergy finder: the members its caller selects, sorted by a title click,
// a choice by double click, and "Indietro" that reports none.

#include "Clero.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "FormsArchive.h"
#include "PictureButton.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmTrovaClero.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {

const QString everyone = QStringLiteral("SELECT * from Clero order by Nominativo");
// Bishops are stored as -1 while the condition says true, so the tests also depend on the database
// layer treating the two as equal.
const QString bishops = QStringLiteral("SELECT * from Clero where Vescovo = true order by Nominativo");

} // namespace

// The finder is opened through trovaClero, which takes the SELECT to show and returns whether a
// member was chosen; the global TrovaCleroAnnullato must end up as the opposite of that result.
// Scripts registered beforehand act inside the open window, while the checks on the result, the
// flag and TableCercaClero follow after the call. Each test starts from a fresh archive and newly
// created windows.
class TestTrovaClero : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void finderAsTheUserSeesIt();
    void theMembersTheCallerSelects_data();
    void theMembersTheCallerSelects();
    void titleClickSorts();
    void theCancelledFlagBothWays_data();
    void theCancelledFlagBothWays();
    void nothingToChooseInAnEmptyFinder();

private:
    QStringList shownNames() const;
    void clickRow(int row, bool twice);

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_db = nullptr;
};

// No dataset is requeried after the inserts: the finder's query receives its statement when
// trovaClero is called. Two of the four members are bishops, so the two statements give different
// lists.
void TestTrovaClero::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    m_db = &m_archive->db();
    for (const char *sql : {"delete from Clero", "insert into Clero (Id, Nominativo, Qualifica, Vescovo) values "
                                                 "(901, 'Rossi don Mario', 'Parroco', 0), "
                                                 "(902, 'D''Amico don Luca', 'Vicario parrocchiale', 0), "
                                                 "(903, 'Rosati mons. Carlo', 'Vescovo', -1), "
                                                 "(904, 'Bassi mons. Ugo', 'Vescovo emerito', -1)"})
        m_archive->execute(QString::fromUtf8(sql));
    createWindows(Clero::windowEntries(m_db));
}

void TestTrovaClero::cleanup()
{
    // The windows use the archive's datasets and so are destroyed before it.
    destroyWindows(Clero::windowEntries(m_db));
    m_archive.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Goes through rowAt, so the names come in the finder's current order and without rows that a
// filter hides.
QStringList TestTrovaClero::shownNames() const
{
    QStringList names;
    Dataset *shown = m_db->TableCercaClero;
    const int name = shown->fieldByName(QStringLiteral("Nominativo"))->index();
    for (int position = 0; position < shown->recordCount(); ++position)
        names.append(shown->textAt(shown->rowAt(position), name));
    return names;
}

// The row counts from 0 in the order shown. The cell's rectangle is in viewport coordinates, which
// is why the events go to the viewport and not to the grid. With no such row the index is invalid
// and the click still reaches the viewport, but falls on no row.
void TestTrovaClero::clickRow(int row, bool twice)
{
    DataGrid *grid = frmTrovaClero->DBGrid1;
    const QPoint cell = grid->visualRect(grid->model()->index(row, 0)).center();
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
}

// Inspects the window without trovaClero, so activate shows it here and the test has to hide it
// itself.
void TestTrovaClero::finderAsTheUserSeesIt()
{
    TfrmTrovaClero &finder = *frmTrovaClero;
    QCOMPARE(finder.windowTitle(), QStringLiteral("Trova Clero"));
    QCOMPARE(finder.property("helpContext").toInt(), 0);
    QVERIFY(!(finder.windowFlags() & Qt::WindowContextHelpButtonHint));
    // Without a close button in the title bar, the visible ways out are a double click on a row
    // and "Indietro".
    QVERIFY(!(finder.windowFlags() & Qt::WindowCloseButtonHint));
    const QList<DataGrid::Column> columns = {{"Nominativo", "Nominativo", 320}, {"Qualifica", "Qualifica", 220}};
    QCOMPARE(finder.DBGrid1->columns(), columns);
    QCOMPARE(finder.DBGrid1->dataSource(), m_db->SourceCercaClero);
    QCOMPARE(finder.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A pick list: one button, no search box, no layout menu.
    QCOMPARE(finder.findChildren<PictureButton *>().size(), 1);
    QCOMPARE(finder.spdIndietro->text(), QStringLiteral("Indietro"));
    QCOMPARE(finder.spdIndietro->toolTip(), QStringLiteral("Torna indietro"));
    QVERIFY(finder.findChildren<QLineEdit *>().isEmpty());
    QVERIFY(finder.DBGrid1->popupMenu()->isEmpty());
    // It says how to choose.
    auto *how = finder.findChild<QLabel *>(QStringLiteral("lblScegli"));
    QVERIFY(how);
    QCOMPARE(how->text(), QStringLiteral("Doppio clic sulla riga per sceglierla"));

    activate(finder);
    QVERIFY(finder.windowState() & Qt::WindowMaximized);
    finder.hide();
}

void TestTrovaClero::theMembersTheCallerSelects_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("every member") << everyone
                                  << QStringList{"Bassi mons. Ugo", "D'Amico don Luca", "Rosati mons. Carlo", "Rossi don Mario"};
    QTest::newRow("the bishops") << bishops << QStringList{"Bassi mons. Ugo", "Rosati mons. Carlo"};
}

// The names are read while the finder is open and compared afterwards. "Indietro" ends it, so
// trovaClero must return false although rows were shown.
void TestTrovaClero::theMembersTheCallerSelects()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    // A filter another window left on the query is set aside.
    m_db->TableCercaClero->setFilter(QStringLiteral("Id = -1"));
    QStringList shown;
    m_platform.messages().window(QStringLiteral("frmTrovaClero"), [&](QDialog &finder) {
        shown = shownNames();
        press(finder, "spdIndietro");
    });
    QVERIFY(!trovaClero(sql));
    QCOMPARE(shown, names);
    QCOMPARE(m_db->TableCercaClero->sql(), sql);
    QVERIFY(m_db->TableCercaClero->filter().isEmpty());
}

// The script only records and the comparisons come after the call: a check that failed inside it
// would return before "Indietro" is pressed.
void TestTrovaClero::titleClickSorts()
{
    QStringList sorts;
    QStringList firstShown;
    m_platform.messages().window(QStringLiteral("frmTrovaClero"), [&](QDialog &finder) {
        QHeaderView *titles = frmTrovaClero->DBGrid1->horizontalHeader();
        // Ten pixels into the second title, clear of the border where a press could resize the
        // column.
        const QPoint qualification(titles->sectionViewportPosition(1) + 10, titles->height() / 2);
        for (int k = 0; k < 2; ++k) {
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, qualification);
            sorts.append(m_db->TableCercaClero->sort());
            firstShown.append(shownNames().first());
        }
        press(finder, "spdIndietro");
    });
    trovaClero(everyone);
    QCOMPARE(sorts, (QStringList{"Qualifica ASC", "Qualifica DESC"}));
    // Ascending, Parroco comes first and that is Rossi; descending, Vicario parrocchiale comes
    // first and that is D'Amico.
    QCOMPARE(firstShown, (QStringList{"Rossi don Mario", "D'Amico don Luca"}));
}

// Pairs the ways of leaving with a value left from an earlier showing, so that a flag that is
// merely kept would fail in at least one row.
void TestTrovaClero::theCancelledFlagBothWays_data()
{
    QTest::addColumn<bool>("before"); // the flag the last showing left
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a double click after a cancel") << true << "double click" << true;
    QTest::newRow("a double click after a choice") << false << "double click" << true;
    QTest::newRow("Indietro after moving, after a choice") << false << "Indietro" << false;
    QTest::newRow("Indietro after moving, after a cancel") << true << "Indietro" << false;
    QTest::newRow("a close request, after a choice") << false << "close" << false;
}

void TestTrovaClero::theCancelledFlagBothWays()
{
    QFETCH(bool, before);
    QFETCH(QString, action);
    QFETCH(bool, chosen);
    // Set by hand in place of an earlier showing; trovaClero has to overwrite it with its own
    // outcome.
    TrovaCleroAnnullato = before;
    m_platform.messages().window(QStringLiteral("frmTrovaClero"), [&](QDialog &finder) {
        if (action == QLatin1String("double click")) {
            // Row 2 of Bassi, D'Amico, Rosati, Rossi is Rosati. The double click chooses him and
            // closes the finder, so the script has nothing left to press.
            clickRow(2, true);
            return;
        }
        clickRow(2, false);
        // A single click moves the query to the row, with recNo counted from 0 like the grid's
        // rows, but chooses nothing.
        QCOMPARE(m_db->TableCercaClero->recNo(), 2);
        // A close request reaches the dialog by another path than the button and must count as a
        // cancel too.
        if (action == QLatin1String("close"))
            finder.close();
        else
            press(finder, "spdIndietro");
    });
    QCOMPARE(trovaClero(everyone), chosen);
    QCOMPARE(TrovaCleroAnnullato, !chosen);
    // The query stays on the row clicked, chosen or not: the flag alone tells.
    QCOMPARE(m_db->TableCercaClero->fieldByName(QStringLiteral("Nominativo"))->asString(), QStringLiteral("Rosati mons. Carlo"));
}

// A double click where there is no row must neither choose nor close; the finder stays open until
// "Indietro".
void TestTrovaClero::nothingToChooseInAnEmptyFinder()
{
    m_archive->execute(QStringLiteral("delete from Clero"));
    // Starts as "not cancelled", so that the true found at the end must come from this showing.
    TrovaCleroAnnullato = false;
    m_platform.messages().window(QStringLiteral("frmTrovaClero"), [&](QDialog &finder) {
        QCOMPARE(m_db->TableCercaClero->recordCount(), 0);
        clickRow(0, true);
        QVERIFY(finder.isVisible());
        press(finder, "spdIndietro");
    });
    QVERIFY(!trovaClero(everyone));
    QVERIFY(TrovaCleroAnnullato);
}

// Builds this class into a test program of its own, with its own main and moc include.
QTEST_MAIN(TestTrovaClero)
#include "tst_forms_trovaclero.moc"
