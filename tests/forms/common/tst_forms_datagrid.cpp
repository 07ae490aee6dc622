// The grid over a data source: its model (run under the model tester), its
// current row kept in step with the dataset's both ways, several selected rows,
// double clicks, title clicks and its list of columns; and the rows of the grid
// and the items of a lookup's list tall enough for accented capitals.

#include "DataGrid.h"
#include "DataGridModel.h"
#include "DataLookupCombo.h"
#include "Fixture.h"
#include "FormsArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

namespace {

const QString accented = QStringLiteral("ÈÀÒÙÌ gjpqy");

// Whether a line of text centred in an item of this rectangle, as the item
// views lay it out, stays inside it with its accented capitals and descenders.
bool textFits(const QFontMetrics &metrics, const QRect &item)
{
    const int lineTop = item.top() + (item.height() - metrics.height()) / 2;
    const QRect ink = metrics.boundingRect(accented).translated(0, lineTop + metrics.ascent());
    return ink.top() > item.top() && ink.bottom() < item.bottom();
}

// How much dark the text of a grid cell puts on screen, inside the cell.
long cellInk(const QImage &image, const QRect &cell)
{
    long ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void modelStaysConsistent();
    void showsTheVisibleRowsReadOnly();
    void gridFollowsTheDataset();
    void datasetFollowsTheGrid();
    void refusedMoveKeepsTheGridOnTheDatasetRow();
    void severalRowsSelected();
    void doubleClickIsSignalled();
    void titleClickSorts();
    void cellTextAndBackgroundHooks();
    void columnsList();
    void userResizeAndMoveReachTheList();
    void widthsFitTheFont_data();
    void widthsFitTheFont();
    void accentedCapitalsFitTheRows_data();
    void accentedCapitalsFitTheRows();
    void accentedCapitalsFitTheLookupsItems_data();
    void accentedCapitalsFitTheLookupsItems();

private:
    QPoint cellCentre(int row, int column = 0) const;
    Dataset *professions() const { return m_archive->db().TableProfessioni; }
    QString current() const { return professions()->fieldByName(QStringLiteral("Descrizione"))->asString(); }

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    std::unique_ptr<DataGrid> m_grid;
};

void TestDataGrid::init()
{
    m_platform.reset();
    m_grid.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    m_grid = std::make_unique<DataGrid>();
    m_grid->setDataSource(m_archive->db().SourceProfessioni);
    m_grid->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("Professione"), 180}, {QStringLiteral("Id"), QStringLiteral("N."), 40}});
    m_grid->resize(300, 300);
    m_grid->show();
    QCoreApplication::processEvents();
}

void TestDataGrid::cleanup()
{
    m_grid.reset();
}

QPoint TestDataGrid::cellCentre(int row, int column) const
{
    return m_grid->visualRect(m_grid->gridModel()->index(row, column)).center();
}

void TestDataGrid::modelStaysConsistent()
{
    QAbstractItemModelTester tester(m_grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Dataset *d = professions();
    d->setFilter(QStringLiteral("Descrizione like 'I*'"));
    d->setFilter(QString());
    d->setSort(QStringLiteral("Descrizione DESC"));
    d->append();
    d->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral("Falegname"));
    d->post();
    d->edit();
    d->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral("Fabbro"));
    d->cancel();
    d->append();
    d->cancel();
    d->deleteRecord();
    d->requery();
    m_grid->setColumns({{QStringLiteral("Nessuna"), QStringLiteral("?"), 30}});
    d->close();
    d->open();
    m_archive->db().SourceProfessioni->setDataset(m_archive->db().TableQualifiche);
    QCOMPARE(m_grid->gridModel()->rowCount(), 5);
    m_archive->db().SourceProfessioni->setDataset(nullptr);
    QCOMPARE(m_grid->gridModel()->rowCount(), 0);
}

void TestDataGrid::showsTheVisibleRowsReadOnly()
{
    DataGridModel *model = m_grid->gridModel();
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Insegnante"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("3"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Professione"));
    QVERIFY(model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(m_grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    professions()->setFilter(QStringLiteral("Descrizione like 'P*'"));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Pensionato/a"));

    // A field the query does not have makes an empty column, not an error.
    m_grid->setColumns({{QStringLiteral("Codice"), QStringLiteral("Codice"), 50}});
    QCOMPARE(model->index(0, 0).data().toString(), QString());
}

void TestDataGrid::gridFollowsTheDataset()
{
    QCOMPARE(m_grid->currentIndex().row(), 0);
    professions()->last();
    QCOMPARE(m_grid->currentIndex().row(), 5);
    QCOMPARE(m_grid->selectedPositions(), QList<int>{5});
    professions()->locate(QStringLiteral("Descrizione"), QStringLiteral("Insegnante"));
    QCOMPARE(m_grid->currentIndex().row(), 2);
    professions()->setFilter(QStringLiteral("Descrizione like 'nessuna*'"));
    QVERIFY(!m_grid->currentIndex().isValid());
    professions()->setFilter(QString());
    QCOMPARE(m_grid->currentIndex().row(), 0);
}

void TestDataGrid::datasetFollowsTheGrid()
{
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(3));
    QCOMPARE(professions()->recNo(), 3);
    QCOMPARE(current(), QStringLiteral("Operaio/a"));
    QTest::keyClick(m_grid.get(), Qt::Key_Down);
    QCOMPARE(current(), QStringLiteral("Pensionato/a"));
    QTest::keyClick(m_grid.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(current(), QStringLiteral("Casalinga"));
}

void TestDataGrid::refusedMoveKeepsTheGridOnTheDatasetRow()
{
    // Another computer changes the row being edited: storing it on leaving fails.
    m_archive->execute(QStringLiteral("update Professioni set Descrizione = 'Casalinga/o' where Id = 1"));
    professions()->edit();
    professions()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral("Casalinga!"));
    m_platform.messages().answer(QMessageBox::Ok);

    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(4));

    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Pievario"));
    QCOMPARE(professions()->recNo(), 0);
    QCOMPARE(m_grid->currentIndex().row(), 0);
}

void TestDataGrid::severalRowsSelected()
{
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(3));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(4));
    QCOMPARE(m_grid->selectedPositions(), (QList<int>{1, 3, 4}));
    QCOMPARE(professions()->recNo(), 4);

    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(0, 1));
    QCOMPARE(m_grid->selectedPositions(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(professions()->recNo(), 0);
}

void TestDataGrid::doubleClickIsSignalled()
{
    QSignalSpy doubleClicks(m_grid.get(), &DataGrid::dblClick);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2));
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(professions()->recNo(), 2);
    // Below the last row too, as on an empty list.
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 280));
    QCOMPARE(doubleClicks.count(), 2);
}

void TestDataGrid::titleClickSorts()
{
    QSignalSpy titles(m_grid.get(), &DataGrid::titleClick);
    QHeaderView *header = m_grid->horizontalHeader();
    const auto clickTitle = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    };

    clickTitle(0);
    QVERIFY(professions()->sort().isEmpty()); // not asked to sort
    m_grid->setSortsOnTitleClick(true);
    clickTitle(0);
    QCOMPARE(professions()->sort(), QStringLiteral("Descrizione ASC"));
    clickTitle(0);
    QCOMPARE(professions()->sort(), QStringLiteral("Descrizione DESC"));
    QCOMPARE(m_grid->gridModel()->index(0, 0).data().toString(), QStringLiteral("Studente/ssa"));
    clickTitle(1);
    QCOMPARE(professions()->sort(), QStringLiteral("Id ASC"));
    QCOMPARE(titles.count(), 4);
    QVERIFY(!titles.last().isEmpty());
    QCOMPARE(titles.last().first().toString(), QStringLiteral("Id"));
}

void TestDataGrid::cellTextAndBackgroundHooks()
{
    DataGridModel *model = m_grid->gridModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // As the notice list shows the start of each text, on every row, not only the current one.
    model->setCellText([](const Dataset &d, int, int field, const QString &text) {
        return d.field(field)->name() == QLatin1String("Descrizione") ? text.left(4) : text;
    });
    model->setRowBackground([](const Dataset &d, int row) {
        return d.valueAt(row, 0).toInt() == 3 ? QVariant(QColor(Qt::yellow)) : QVariant();
    });
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Impi"));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("2"));
    QCOMPARE(model->index(2, 0).data(Qt::BackgroundRole), QVariant(QColor(Qt::yellow)));
    QVERIFY(!model->index(1, 0).data(Qt::BackgroundRole).isValid());
}

void TestDataGrid::columnsList()
{
    QCOMPARE(m_grid->columnCount(), 2);
    QCOMPARE(m_grid->columnField(1), QStringLiteral("Id"));
    QCOMPARE(m_grid->columnTitle(0), QStringLiteral("Professione"));
    QCOMPARE(m_grid->columnPixels(0), 180);
    QCOMPARE(m_grid->horizontalHeader()->sectionSize(0), m_grid->shownWidth(180));

    m_grid->addColumn(QStringLiteral("Descrizione"), QStringLiteral("Di nuovo"), 90);
    m_grid->removeColumn(0);
    QCOMPARE(m_grid->columns(), (QList<DataGrid::Column>{{QStringLiteral("Id"), QStringLiteral("N."), 40},
                                                         {QStringLiteral("Descrizione"), QStringLiteral("Di nuovo"), 90}}));
    // The widths survive the resets a search makes.
    professions()->setFilter(QStringLiteral("Descrizione like 'O*'"));
    QCOMPARE(m_grid->horizontalHeader()->sectionSize(1), m_grid->shownWidth(90));
    m_grid->clearColumns();
    QCOMPARE(m_grid->columnCount(), 0);
    QCOMPARE(m_grid->gridModel()->columnCount(), 0);
}

void TestDataGrid::userResizeAndMoveReachTheList()
{
    QHeaderView *header = m_grid->horizontalHeader();
    // The list keeps the width in its own measure, whatever the font.
    header->resizeSection(1, m_grid->shownWidth(77));
    QCOMPARE(m_grid->columnPixels(1), 77);
    header->moveSection(1, 0);
    QCOMPARE(m_grid->columnField(0), QStringLiteral("Id"));
    QCoreApplication::processEvents();
    QCOMPARE(m_grid->columns(), (QList<DataGrid::Column>{{QStringLiteral("Id"), QStringLiteral("N."), 77},
                                                         {QStringLiteral("Descrizione"), QStringLiteral("Professione"), 180}}));
    QCOMPARE(header->logicalIndex(0), 0);
    QCOMPARE(m_grid->gridModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
}

// A date, a long place name and an e-mail show whole in the faithful list's
// widths, whatever font the machine gives.
void TestDataGrid::widthsFitTheFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("small") << 11;
    QTest::newRow("usual") << 13;
    QTest::newRow("large") << 17;
}

void TestDataGrid::widthsFitTheFont()
{
    QFETCH(int, pixelSize);
    QFont font = m_grid->font();
    font.setPixelSize(pixelSize);
    m_grid->setFont(font);
    const QFontMetrics metrics(font);
    const int margins = 8;
    QVERIFY(m_grid->shownWidth(70) >= metrics.horizontalAdvance(QStringLiteral("12/03/1990")) + margins);
    QVERIFY(m_grid->shownWidth(116) >= metrics.horizontalAdvance(QStringLiteral("Castelnuovo d'Istria")) + margins);
    // The faithful list's e-mail column (180), which the narrower font's 100 cut.
    QVERIFY(m_grid->shownWidth(180) >= metrics.horizontalAdvance(QStringLiteral("maria.dagostino@parrocchia.it")) + margins);
    // A font narrower than the first one narrows nothing.
    QVERIFY(m_grid->shownWidth(100) >= 100);
    // A column narrower than its title shows the title whole.
    m_grid->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("Data Nascita"), 40}});
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    QVERIFY(m_grid->horizontalHeader()->sectionSize(0) > QFontMetrics(bold).horizontalAdvance(QStringLiteral("Data Nascita")));
    QCOMPARE(m_grid->columnPixels(0), 40);
}

void TestDataGrid::accentedCapitalsFitTheRows_data()
{
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("the program's font") << 0;
    for (int pixels : {9, 11, 13, 16, 20, 26})
        QTest::addRow("%d pixels", pixels) << pixels;
}

void TestDataGrid::accentedCapitalsFitTheRows()
{
    QFETCH(int, pixelSize);

    // A font set once the grid exists: the rows follow it.
    if (pixelSize) {
        QFont font = m_grid->font();
        font.setPixelSize(pixelSize);
        m_grid->setFont(font);
    }
    m_grid->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("Professione"), 280}});
    // The column whole on screen, with no scroll bar under the rows.
    m_grid->resize(m_grid->shownWidth(280) + 80, m_grid->height());
    m_grid->gridModel()->setCellText([](const Dataset &, int, int, const QString &) { return accented; });
    QCoreApplication::processEvents();

    // A row other than the current one, on the plain background.
    const QModelIndex cell = m_grid->gridModel()->index(2, 0);
    const QRect row = m_grid->visualRect(cell);
    QVERIFY2(row.height() >= m_grid->fontMetrics().height(), qPrintable(QString::number(row.height())));
    QVERIFY2(textFits(m_grid->fontMetrics(), row), qPrintable(QString::number(row.height())));

    // Nothing of the text is lost: a row three times as tall shows the same ink.
    const long shown = cellInk(m_grid->viewport()->grab().toImage(), row);
    m_grid->setRowHeight(2, 3 * m_grid->rowHeight(2));
    QCoreApplication::processEvents();
    QCOMPARE(shown, cellInk(m_grid->viewport()->grab().toImage(), m_grid->visualRect(cell)));
}

void TestDataGrid::accentedCapitalsFitTheLookupsItems_data()
{
    QTest::addColumn<QString>("style");

    // Fusion draws the list as a menu, Windows as a plain list of lines.
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
    QTest::newRow("Windows") << QStringLiteral("Windows");
}

void TestDataGrid::accentedCapitalsFitTheLookupsItems()
{
    QFETCH(QString, style);

    const QString previous = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(style));
    {
        DataLookupCombo lookup;
        lookup.setItems({QStringLiteral("Èra"), accented, QStringLiteral("Ògni")});
        lookup.show();
        lookup.showPopup();
        QCoreApplication::processEvents();

        QAbstractItemView *list = lookup.view();
        QVERIFY(list->isVisible());
        for (int item = 0; item < lookup.count(); ++item) {
            const QRect rect = list->visualRect(lookup.model()->index(item, 0));
            QVERIFY2(textFits(list->fontMetrics(), rect), qPrintable(QString::number(rect.height())));
        }
        lookup.hidePopup();
    }
    QApplication::setStyle(QStyleFactory::create(previous));
}

QTEST_MAIN(TestDataGrid)
#include "tst_forms_datagrid.moc"
