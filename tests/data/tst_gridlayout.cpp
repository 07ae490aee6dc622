// Grid layouts kept per computer in `griglie`: the save and load sequences over
// the data module's TableGriglie, the list encoding and the title-click sort.

#include "Dataset.h"
#include "Fixture.h"
#include "GridColumns.h"
#include "GridLayout.h"
#include "SqlError.h"
#include "TestArchive.h"
#include "Tform_DB.h"

#include <QtTest>

namespace {

// A grid's columns as the helpers see them, without a widget.
class ColumnList : public GridColumns
{
public:
    // Equality covers field, title and width, which lets QCOMPARE check a whole arrangement, order
    // included, in one comparison.
    struct Column
    {
        QString field;
        QString title;
        int width;

        bool operator==(const Column &o) const { return field == o.field && title == o.title && width == o.width; }
    };

    explicit ColumnList(QList<Column> columns = {}) : m_columns(std::move(columns)) {}

    int columnCount() const override { return int(m_columns.size()); }
    // Here and in the next two getters k must lie between 0 and columnCount() - 1, since QList::at
    // does not accept an index outside the list.
    QString columnField(int k) const override { return m_columns.at(k).field; }
    QString columnTitle(int k) const override { return m_columns.at(k).title; }
    int columnPixels(int k) const override { return m_columns.at(k).width; }
    void clearColumns() override { m_columns.clear(); }
    // Appends at the end, so the order of the calls is the order of the columns.
    void addColumn(const QString &field, const QString &title, int width) override { m_columns.append({field, title, width}); }

    // Public so that the tests can rearrange columns as a user would and compare the result
    // directly.
    QList<Column> m_columns;
};

// The columns the faithful list is designed with, say.
QList<ColumnList::Column> designed()
{
    // The third column's title differs from its field and all three widths differ, so swapped
    // lists or columns would show up in a comparison.
    return {{QStringLiteral("Cognome"), QStringLiteral("Cognome"), 120},
            {QStringLiteral("Nome"), QStringLiteral("Nome"), 100},
            {QStringLiteral("Comune"), QStringLiteral("Luogo Nascita"), 116}};
}

} // namespace


// Each test gets a new archive and data module from init(), then drives the save and load
// functions with a ColumnList in place of a real grid. Results are checked on two sides: the
// columns left in the list, and the stored row, which row() and rows() read straight from the
// connection rather than through the filtered TableGriglie dataset. A second ColumnList built from
// designed() plays the program's next start.
class TestGridLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstLoadStoresTheDesignAsBothArrangements();
    void savedArrangementComesBack();
    void defaultsAreWrittenOnlyOnFirstSaveOrWhenAsked();
    void changedDesignReplacesTheStoredArrangement();
    void removeColumnThenResetKeepsThePresentColumns();
    void unreadableWidthStopsTheLoadThere();
    void missingUserListsAreReplaced();
    void gridWithoutColumnsStoresNothing();
    void computersKeepTheirOwnRows();
    void loadsAListOfGrids();
    void encoding_data();
    void encoding();
    void titleClickSort_data();
    void titleClickSort();

private:
    QString row(const QString &columns, const QString &computer = QStringLiteral("PC-PROVA"),
                const QString &key = QStringLiteral("frmGrigliaFedeli"));
    // Counts the whole table, for every computer and grid, so a duplicate insert shows up whatever
    // its key.
    int rows() const;
    Dataset *griglie() const { return m_module->TableGriglie; }

    std::unique_ptr<TestArchive> m_archive;
    // Declared after the archive and therefore destroyed before it, so the connection inside the
    // module is gone when the archive goes.
    std::unique_ptr<Tform_DB> m_module;
    const QString m_key = QStringLiteral("frmGrigliaFedeli");
    const QString m_pc = QStringLiteral("PC-PROVA");
};

void TestGridLayout::init()
{
    // The old module still has its connection on the previous archive, so it must go before that
    // archive is replaced.
    m_module.reset();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_module = std::make_unique<Tform_DB>(m_pc);
    // The connection has to be open before the dataset below can read its table through it.
    m_module->Connessione.open(m_archive->path(), Engine::Mode::ReadWrite);
    griglie()->open();
}

QString TestGridLayout::row(const QString &columns, const QString &computer, const QString &key)
{
    // The column list is pasted into the SQL, so callers can ask for several columns at once.
    // Computer and key are bound as parameters, so a name with an apostrophe needs no escaping
    // here.
    auto cursor = m_module->Connessione.query(QStringLiteral("select ") + columns
                                                  + QStringLiteral(" from griglie where NomeComputer = ? and NomeGriglia = ?"),
                                              {computer, key});
    QStringList values;
    if (!cursor->next())
        return QStringLiteral("<none>");
    for (int c = 0; c < cursor->columnCount(); ++c)
        values.append(cursor->text(c));
    // Joined with '/' because the stored lists already use '|'.
    return values.join(u'/');
}

int TestGridLayout::rows() const
{
    auto cursor = m_module->Connessione.query(QStringLiteral("select count(*) from griglie"));
    // The result needs no check: count(*) without grouping gives one row even for an empty table.
    cursor->next();
    return int(cursor->integer(0));
}

// With no row stored, the load keeps the grid as designed and writes it twice, as the user's and
// as the predefined arrangement. The three columns become "Cognome|Nome|Comune|", "120|100|116|"
// and the titles, with 3 as the column count.
void TestGridLayout::firstLoadStoresTheDesignAsBothArrangements()
{
    ColumnList grid(designed());
    CaricaLayoutGriglia(m_key, grid, griglie(), false, m_pc);

    QCOMPARE(grid.m_columns, designed());
    QCOMPARE(row(QStringLiteral("CampiUtente, WidthUtente, CaptionUtente")),
             QStringLiteral("Cognome|Nome|Comune|/120|100|116|/Cognome|Nome|Luogo Nascita|"));
    QCOMPARE(row(QStringLiteral("CampiPredefiniti, WidthPredefiniti, CaptionPredefiniti, TotaleCampiPredefiniti")),
             QStringLiteral("Cognome|Nome|Comune|/120|100|116|/Cognome|Nome|Luogo Nascita|/3"));
    QCOMPARE(rows(), 1);
    QVERIFY(griglie()->filter().isEmpty());
}

// The row goes through three stages: created by the first load, its user lists overwritten by the
// save, then read back by a grid that starts from the design. The order Comune, Nome, Cognome with
// Nome at 150 must survive.
void TestGridLayout::savedArrangementComesBack()
{
    ColumnList grid(designed());
    CaricaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    // The user moves the place of birth first, widens the name and renames it.
    grid.m_columns = {designed().at(2), {QStringLiteral("Nome"), QStringLiteral("Nome di battesimo"), 150}, designed().at(0)};
    SalvaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    const auto userColumns = grid.m_columns;

    ColumnList nextRun(designed());
    CaricaLayoutGriglia(m_key, nextRun, griglie(), false, m_pc);
    QCOMPARE(nextRun.m_columns, userColumns);
    // The load leaves the filter on the grid's row; the row is not written again.
    QCOMPARE(griglie()->filter(), QStringLiteral("NomeComputer = 'PC-PROVA' and NomeGriglia = 'frmGrigliaFedeli'"));

    ColumnList reset(userColumns);
    // The true argument asks for the predefined lists instead of the user's. The save above passed
    // false and left them alone, and the stored count 3 equals the grid's 3 columns, so the design
    // returns.
    CaricaLayoutGriglia(m_key, reset, griglie(), true, m_pc);
    QCOMPARE(reset.m_columns, designed());
    QCOMPARE(rows(), 1);
}

void TestGridLayout::defaultsAreWrittenOnlyOnFirstSaveOrWhenAsked()
{
    ColumnList grid(designed());
    // The flag is false, yet the predefined lists are written, because there is no row for this
    // grid yet.
    SalvaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    QCOMPARE(row(QStringLiteral("CampiPredefiniti, TotaleCampiPredefiniti")), QStringLiteral("Cognome|Nome|Comune|/3"));

    grid.m_columns.removeLast();
    // Now the row exists, so false updates the user lists alone: two columns there, while the
    // predefined lists and their count stay at three.
    SalvaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    QCOMPARE(row(QStringLiteral("CampiUtente, CampiPredefiniti, TotaleCampiPredefiniti")),
             QStringLiteral("Cognome|Nome|/Cognome|Nome|Comune|/3"));

    // With true the present two columns also become the predefined ones, and the count drops from
    // 3 to 2.
    SalvaLayoutGriglia(m_key, grid, griglie(), true, m_pc);
    QCOMPARE(row(QStringLiteral("CampiUtente, CampiPredefiniti, TotaleCampiPredefiniti")),
             QStringLiteral("Cognome|Nome|/Cognome|Nome|/2"));
    QCOMPARE(rows(), 1);
}

void TestGridLayout::changedDesignReplacesTheStoredArrangement()
{
    // Stored by an older program whose grid had two columns.
    ColumnList older({designed().at(1), designed().at(0)});
    SalvaLayoutGriglia(m_key, older, griglie(), false, m_pc);

    ColumnList grid(designed());
    // The stored count is 2 and the grid has 3 columns. The mismatch makes the load discard the
    // stored lists, keep the grid as it is and store it as both arrangements with count 3.
    CaricaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    QCOMPARE(grid.m_columns, designed());
    QCOMPARE(row(QStringLiteral("CampiUtente, CampiPredefiniti, TotaleCampiPredefiniti")),
             QStringLiteral("Cognome|Nome|Comune|/Cognome|Nome|Comune|/3"));
}

void TestGridLayout::removeColumnThenResetKeepsThePresentColumns()
{
    ColumnList grid(designed());
    CaricaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    grid.m_columns.removeAt(1); // "Elimina Colonna" on the name

    // "Reset Griglia": the count no longer matches, so the present columns are
    // stored as both arrangements instead of the removed column coming back.
    CaricaLayoutGriglia(m_key, grid, griglie(), true, m_pc);
    // Saving after the reset must change nothing, since the reset already stored the two remaining
    // columns.
    SalvaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    const QList<ColumnList::Column> two = {designed().at(0), designed().at(2)};
    QCOMPARE(grid.m_columns, two);
    QCOMPARE(row(QStringLiteral("CampiUtente, CampiPredefiniti, TotaleCampiPredefiniti")),
             QStringLiteral("Cognome|Comune|/Cognome|Comune|/2"));

    // The next start-up has the designed columns again, and they win.
    ColumnList nextRun(designed());
    // Stored count 2 against 3 designed columns is again a mismatch, so a removal followed by a
    // reset does not last beyond this start.
    CaricaLayoutGriglia(m_key, nextRun, griglie(), false, m_pc);
    QCOMPARE(nextRun.m_columns, designed());
    QCOMPARE(row(QStringLiteral("TotaleCampiPredefiniti")), QStringLiteral("3"));
}

void TestGridLayout::unreadableWidthStopsTheLoadThere()
{
    ColumnList grid(designed());
    CaricaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    // The second width is not a number, while the first and third are. The update has no where
    // clause because the table holds a single row at this point.
    m_module->Connessione.execute(QStringLiteral("update griglie set WidthUtente = '90|largo|70|'"));
    // The update went through the connection, not the dataset, so the dataset must read its rows
    // again to see it.
    griglie()->requery();

    ColumnList nextRun(designed());
    CaricaLayoutGriglia(m_key, nextRun, griglie(), false, m_pc);
    // Columns are added one by one until a width fails to parse: Cognome gets 90, 'largo' stops
    // the load, and the valid 70 is never reached. The shortened grid is then stored as both
    // arrangements, so the count becomes 1.
    QCOMPARE(nextRun.m_columns, (QList<ColumnList::Column>{{QStringLiteral("Cognome"), QStringLiteral("Cognome"), 90}}));
    QCOMPARE(row(QStringLiteral("CampiUtente, WidthUtente, CampiPredefiniti, TotaleCampiPredefiniti")),
             QStringLiteral("Cognome|/90|/Cognome|/1"));
    QCOMPARE(rows(), 1);
}

void TestGridLayout::missingUserListsAreReplaced()
{
    ColumnList grid(designed());
    CaricaLayoutGriglia(m_key, grid, griglie(), false, m_pc);
    // One user list is null and another has a single title for three columns. The count still
    // matches at 3, so it is the missing list that makes the load fall back to the design.
    m_module->Connessione.execute(QStringLiteral("update griglie set CampiUtente = null, CaptionUtente = 'x|'"));
    griglie()->requery();

    ColumnList nextRun(designed());
    CaricaLayoutGriglia(m_key, nextRun, griglie(), false, m_pc);
    QCOMPARE(nextRun.m_columns, designed());
    // The stray 'x|' has to be gone too: the user lists are replaced together, not just the null
    // one.
    QCOMPARE(row(QStringLiteral("CampiUtente, CaptionUtente")), QStringLiteral("Cognome|Nome|Comune|/Cognome|Nome|Luogo Nascita|"));
}

// Neither call may insert a row for a grid without columns. Browse state shows that no insert or
// edit is left pending on the shared dataset, and the empty filter that none was left behind.
void TestGridLayout::gridWithoutColumnsStoresNothing()
{
    ColumnList empty;
    SalvaLayoutGriglia(m_key, empty, griglie(), false, m_pc);
    CaricaLayoutGriglia(m_key, empty, griglie(), false, m_pc);
    QCOMPARE(rows(), 0);
    QCOMPARE(griglie()->state(), Dataset::State::Browse);
    QVERIFY(griglie()->filter().isEmpty());
}

void TestGridLayout::computersKeepTheirOwnRows()
{
    // The apostrophe matters because the dataset filter is built as text with quoted values; left
    // unescaped it would end the value early.
    const QString office = QStringLiteral("PC-DELL'UFFICIO");
    ColumnList mine(designed());
    CaricaLayoutGriglia(m_key, mine, griglie(), false, m_pc);
    ColumnList theirs({designed().at(0)});
    SalvaLayoutGriglia(m_key, theirs, griglie(), false, office);
    SalvaLayoutGriglia(QStringLiteral("frmGrigliaClero"), theirs, griglie(), false, office);

    // One row for the first computer and two for the office, which differ by grid name. Computer
    // and grid name together identify a row.
    QCOMPARE(rows(), 3);
    QCOMPARE(row(QStringLiteral("CampiUtente"), m_pc), QStringLiteral("Cognome|Nome|Comune|"));
    QCOMPARE(row(QStringLiteral("CampiUtente"), office), QStringLiteral("Cognome|"));
    QCOMPARE(row(QStringLiteral("CampiUtente"), office, QStringLiteral("frmGrigliaClero")), QStringLiteral("Cognome|"));
}

void TestGridLayout::loadsAListOfGrids()
{
    ColumnList clergy({{QStringLiteral("Nominativo"), QStringLiteral("Nominativo"), 200}});
    ColumnList faithful(designed());
    // Stores a title and width that differ from the clergy grid's own, with the same count of one
    // column, so the load below must prefer the stored ones.
    SalvaLayoutGriglia(QStringLiteral("frmGrigliaClero"), ColumnList({{QStringLiteral("Nominativo"), QStringLiteral("Nome"), 90}}),
                       griglie(), false, m_pc);

    // The three entries cover a grid with a stored row, one without, and a null grid. The null one
    // must be skipped and leave no row, hence the count of 2 below.
    CaricaLayoutGriglie({{QStringLiteral("frmGrigliaClero"), &clergy}, {m_key, &faithful}, {QStringLiteral("frmTrovaCap"), nullptr}},
                        griglie(), m_pc);

    QCOMPARE(clergy.m_columns, (QList<ColumnList::Column>{{QStringLiteral("Nominativo"), QStringLiteral("Nome"), 90}}));
    QCOMPARE(faithful.m_columns, designed());
    QCOMPARE(rows(), 2);
}

// The bar ends each item rather than separating items. That is how an empty list ("") differs from
// a list whose last title is empty: "Cognome||" reads back as two items. Bars inside a title are
// not escaped, so "Cap|Comune" goes in as one item and comes back as two.
void TestGridLayout::encoding_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("readBack");

    QTest::newRow("three widths") << QStringList{"120", "80", "64"} << "120|80|64|" << QStringList{"120", "80", "64"};
    QTest::newRow("none") << QStringList{} << "" << QStringList{};
    QTest::newRow("an empty title") << QStringList{"Cognome", ""} << "Cognome||" << QStringList{"Cognome", ""};
    QTest::newRow("a title with a bar splits") << QStringList{"Cap|Comune"} << "Cap|Comune|" << QStringList{"Cap", "Comune"};
    QTest::newRow("blanks kept") << QStringList{" Prov. "} << " Prov. |" << QStringList{" Prov. "};
}

void TestGridLayout::encoding()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QFETCH(QStringList, readBack);
    QCOMPARE(encodeLayoutList(items), text);
    // Decodes the expected text, not the encoder's output, so each direction is checked on its
    // own.
    QCOMPARE(decodeLayoutList(text), readBack);
}

// The new direction depends on the present one, not on whether the same column was clicked: a sort
// ending in ASC gives DESC, and the other cases here give ASC. So after "Cognome ASC" a click on
// Nome gives "Nome DESC". The match is case-sensitive, which is why "Cognome asc" counts as not
// ascending.
void TestGridLayout::titleClickSort_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("sort");

    QTest::newRow("first click") << "" << "Cognome" << "Cognome ASC";
    QTest::newRow("same title again") << "Cognome ASC" << "Cognome" << "Cognome DESC";
    QTest::newRow("third click") << "Cognome DESC" << "Cognome" << "Cognome ASC";
    QTest::newRow("another title after an ascending sort") << "Cognome ASC" << "Nome" << "Nome DESC";
    QTest::newRow("another title after a descending sort") << "Cognome DESC" << "Nome" << "Nome ASC";
    QTest::newRow("a sort without direction") << "Cognome" << "Nome" << "Nome ASC";
    QTest::newRow("lower-case asc is not ASC") << "Cognome asc" << "Cognome" << "Cognome ASC";
}

void TestGridLayout::titleClickSort()
{
    QFETCH(QString, present);
    QFETCH(QString, clicked);
    QFETCH(QString, sort);
    QCOMPARE(sortAfterTitleClick(present, clicked), sort);
}

// ColumnList needs no widget, so the main function can do without a GUI application.
QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
