// A grid that joins the layouts of this computer: the three pop-up commands
// with their captions, the title-click sort, and the start-up's loading of the
// grids by key.

#include "DataGrid.h"
#include "Fixture.h"
#include "FormsArchive.h"
#include "GridLayout.h"
#include "GridLayoutMenu.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QtTest>

// Drives the grid layout menu on real DataGrid widgets and checks the result in the griglie table.
// A test takes a grid from faithfulGrid, hands it to GridLayoutMenu::join under a key, acts on the
// headers, cells or actions, and then reads the row for that key back through stored. Reading by
// SQL shows what reached the archive, apart from what the grid displays. init replaces the archive
// before each test, so griglie content does not carry over from one to the next.
Q_DECLARE_METATYPE(GridLayoutCaptions)

class TestGridLayoutMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void menuCaptions_data();
    void menuCaptions();
    void saveStoresWhatTheUserArranged();
    void removeColumnTakesTheFocusedOneAndStoresNothing();
    void removeColumnThenReset();
    void startUpLoadsTheJoinedGrids();

private:
    // The caller owns the grid, whose data source belongs to m_archive. Tests keep it in a local
    // variable so that it is gone before init replaces the archive.
    std::unique_ptr<DataGrid> faithfulGrid();
    // The column is pasted into the select as it stands, so an expression such as count(*) works
    // as well as a field name.
    QString stored(const QString &column, const QString &key = QStringLiteral("frmGrigliaFedeli")) const;
    Dataset *griglie() const { return m_archive->db().TableGriglie; }

    TestPlatform m_platform;
    // Declared after m_platform, so it is destroyed first and the platform outlives the archive.
    std::unique_ptr<FormsArchive> m_archive;
};

void TestGridLayoutMenu::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    // These rows go in through the connection, so the already open dataset has to be requeried
    // before a grid on it can show them.
    insertSixFaithful(m_archive->db().Connessione);
    m_archive->db().TableCercaFedeli->requery();
}

std::unique_ptr<DataGrid> TestGridLayoutMenu::faithfulGrid()
{
    auto grid = std::make_unique<DataGrid>();
    grid->setDataSource(m_archive->db().SourceCercaFedeli);
    // Field, caption and width. Comune is titled "Luogo Nascita", so a mix-up of field names and
    // captions in the stored lists shows up.
    grid->setColumns({{QStringLiteral("Cognome"), QStringLiteral("Cognome"), 120},
                      {QStringLiteral("Nome"), QStringLiteral("Nome"), 100},
                      {QStringLiteral("Comune"), QStringLiteral("Luogo Nascita"), 116}});
    grid->resize(400, 200);
    // The tests click at positions taken from the header and the cells, so the grid needs its size
    // and must be shown first.
    grid->show();
    return grid;
}

QString TestGridLayoutMenu::stored(const QString &column, const QString &key) const
{
    // With key left out, stored("count(*)") counts the rows of frmGrigliaFedeli under PC-PROVA,
    // the same computer name that the start-up test writes into its own row.
    return m_archive->value(QStringLiteral("select %1 from griglie where NomeComputer = 'PC-PROVA' and NomeGriglia = '%2'")
                                .arg(column, key));
}

void TestGridLayoutMenu::menuCaptions_data()
{
    // QtTest can carry this type in a data table because of the Q_DECLARE_METATYPE above.
    QTest::addColumn<GridLayoutCaptions>("captions");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("faithful and clergy") << GridLayoutCaptions::salvaLaGriglia()
                                         << QStringList{"Stampa", "Salva la Griglia", "Elimina Colonna", "Reset Griglia"};
    QTest::newRow("municipalities, calendar, notices") << GridLayoutCaptions::salvaGriglia()
                                                       << QStringList{"Stampa", "Salva Griglia", "Elimina Colonna", "Reset Griglia"};
    // The finders differ by a small c in "Elimina colonna" as well as by "Reset Colonne"; the
    // comparison is case-sensitive, so both spellings are fixed here.
    QTest::newRow("finders") << GridLayoutCaptions::resetColonne()
                             << QStringList{"Stampa", "Salva Griglia", "Elimina colonna", "Reset Colonne"};
}

void TestGridLayoutMenu::menuCaptions()
{
    QFETCH(GridLayoutCaptions, captions);
    QFETCH(QStringList, items);
    auto grid = faithfulGrid();
    grid->popupMenu()->addAction(QStringLiteral("Stampa")); // the window's own item
    // Joined after the window added its own item, which is why the three commands are expected
    // below "Stampa".
    GridLayoutMenu::join(grid.get(), QStringLiteral("frmGrigliaFedeli"), captions, griglie());

    QStringList shown;
    // Every action is listed, so a separator or an extra command would also make the comparison
    // fail.
    for (const QAction *action : grid->popupMenu()->actions())
        shown.append(action->text());
    QCOMPARE(shown, items);

    // Joining makes a title click sort the query, alternating the direction.
    QHeaderView *header = grid->horizontalHeader();
    // Section 1 is Nome. Ten pixels inside its left edge keeps the click off the border, where a
    // press can start a resize instead.
    const QPoint nameTitle(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, nameTitle);
    QCOMPARE(m_archive->db().TableCercaFedeli->sort(), QStringLiteral("Nome ASC"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, nameTitle);
    QCOMPARE(m_archive->db().TableCercaFedeli->sort(), QStringLiteral("Nome DESC"));
}

void TestGridLayoutMenu::saveStoresWhatTheUserArranged()
{
    auto grid = faithfulGrid();
    GridLayoutMenu *menu = GridLayoutMenu::join(grid.get(), QStringLiteral("frmGrigliaFedeli"),
                                                GridLayoutCaptions::salvaLaGriglia(), griglie());
    // shownWidth turns a layout width into the pixels of the screen, so the stored value is
    // expected to be 150 again and not a pixel count.
    grid->horizontalHeader()->resizeSection(0, grid->shownWidth(150));
    // Takes the third visible column to the front: Cognome, Nome, Comune becomes Comune, Cognome,
    // Nome. The logical indexes stay as they were, so the save has to follow the visual order.
    grid->horizontalHeader()->moveSection(2, 0);

    menu->saveAction->trigger();

    // The lists run in parallel, with a bar after the last entry too: Comune goes with 116 and
    // "Luogo Nascita", Cognome with the new 150.
    QCOMPARE(stored(QStringLiteral("CampiUtente")), QStringLiteral("Comune|Cognome|Nome|"));
    QCOMPARE(stored(QStringLiteral("WidthUtente")), QStringLiteral("116|150|100|"));
    QCOMPARE(stored(QStringLiteral("CaptionUtente")), QStringLiteral("Luogo Nascita|Cognome|Nome|"));
    // No row existed before this save, so the defaults also receive the arrangement on screen and
    // not the order given to setColumns.
    QCOMPARE(stored(QStringLiteral("CampiPredefiniti")), QStringLiteral("Comune|Cognome|Nome|"));
}

void TestGridLayoutMenu::removeColumnTakesTheFocusedOneAndStoresNothing()
{
    auto grid = faithfulGrid();
    GridLayoutMenu *menu = GridLayoutMenu::join(grid.get(), QStringLiteral("frmGrigliaFedeli"),
                                                GridLayoutCaptions::salvaLaGriglia(), griglie());
    // Third row, second column: the click puts the focus on Nome, the column that the command is
    // to remove.
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    menu->removeColumnAction->trigger();

    QCOMPARE(grid->columnCount(), 2);
    // Comune has moved up from index 2 to 1, which shows that Nome went and not the first or last
    // column.
    QCOMPARE(grid->columnField(1), QStringLiteral("Comune"));
    QCOMPARE(stored(QStringLiteral("count(*)")), QStringLiteral("0"));
}

void TestGridLayoutMenu::removeColumnThenReset()
{
    auto grid = faithfulGrid();
    GridLayoutMenu *menu = GridLayoutMenu::join(grid.get(), QStringLiteral("frmGrigliaFedeli"),
                                                GridLayoutCaptions::salvaLaGriglia(), griglie());
    // A grid without a row in griglie gets one from the load, so the reset below meets a stored
    // layout.
    GridLayoutMenu::loadLayouts({QStringLiteral("frmGrigliaFedeli")}, griglie());
    // Takes Cognome away directly on the grid, leaving Nome and Comune for the reset to store.
    grid->removeColumn(0);

    menu->resetAction->trigger();

    // The removed column does not come back: the present two are now both arrangements.
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(stored(QStringLiteral("CampiUtente")), QStringLiteral("Nome|Comune|"));
    QCOMPARE(stored(QStringLiteral("CampiPredefiniti")), QStringLiteral("Nome|Comune|"));
    QCOMPARE(stored(QStringLiteral("TotaleCampiPredefiniti")), QStringLiteral("2"));
}

void TestGridLayoutMenu::startUpLoadsTheJoinedGrids()
{
    auto faithful = faithfulGrid();
    auto clergy = std::make_unique<DataGrid>();
    clergy->setDataSource(m_archive->db().SourceClero);
    clergy->setColumns({{QStringLiteral("Nominativo"), QStringLiteral("Nominativo"), 200},
                        {QStringLiteral("Qualifica"), QStringLiteral("Qualifica"), 120}});
    GridLayoutMenu::join(faithful.get(), QStringLiteral("frmGrigliaFedeli"), GridLayoutCaptions::salvaLaGriglia(), griglie());
    GridLayoutMenu::join(clergy.get(), QStringLiteral("frmGrigliaClero"), GridLayoutCaptions::salvaLaGriglia(), griglie());
    // This computer's clergy list was arranged and saved in an earlier run.
    m_archive->execute(QStringLiteral(
        "insert into griglie (NomeComputer, NomeGriglia, CampiUtente, WidthUtente, CaptionUtente, CampiPredefiniti, "
        "WidthPredefiniti, CaptionPredefiniti, TotaleCampiPredefiniti) values ('PC-PROVA', 'frmGrigliaClero', "
        "'Qualifica|Nominativo|', '90|250|', 'Titolo|Sacerdote|', 'Nominativo|Qualifica|', '200|120|', 'Nominativo|Qualifica|', 2)"));
    // The row was inserted by SQL, and the dataset has to read it before loadLayouts can find it.
    griglie()->requery();

    QCOMPARE(GridLayoutMenu::startUpKeys(),
             (QStringList{"frmGrigliaCalendario", "frmGrigliaFedeli", "frmGrigliaComuni_Griglia", "frmGrigliaClero",
                          "frmTrovaConiuge", "frmGrigliaAvvisi", "frmModificaFedeli"}));
    // Just two of the seven keys have a joined grid here; the other five must be passed over
    // without an error and without a row.
    GridLayoutMenu::loadLayouts(GridLayoutMenu::startUpKeys(), griglie());

    // The user's lists win over the defaults, entry by entry: Qualifica, "Titolo", 90, then
    // Nominativo, "Sacerdote", 250. Order, captions and widths all differ from setColumns, so a
    // grid left untouched would fail.
    QCOMPARE(clergy->columns(), (QList<DataGrid::Column>{{QStringLiteral("Qualifica"), QStringLiteral("Titolo"), 90},
                                                         {QStringLiteral("Nominativo"), QStringLiteral("Sacerdote"), 250}}));
    QCOMPARE(clergy->horizontalHeader()->sectionSize(1), clergy->shownWidth(250));
    QCOMPARE(faithful->columnCount(), 3);
    // The row of frmGrigliaFedeli was created by the load itself, as the test inserted the one for
    // the clergy.
    QCOMPARE(m_archive->column(QStringLiteral("select NomeGriglia from griglie order by NomeGriglia")),
             (QStringList{"frmGrigliaClero", "frmGrigliaFedeli"}));

    // A grid that is gone is no longer loaded.
    clergy.reset();
    // Destroying the grid must also free its key, or find would return a menu whose grid no longer
    // exists. The other grid is still alive and stays registered.
    QCOMPARE(GridLayoutMenu::find(QStringLiteral("frmGrigliaClero")), nullptr);
    QVERIFY(GridLayoutMenu::find(QStringLiteral("frmGrigliaFedeli")));
}

QTEST_MAIN(TestGridLayoutMenu)
#include "tst_forms_gridlayoutmenu.moc"
