// A dataset of the archive seen as report data: its columns, their type classes
// and its values, row by row in the dataset's order.

#include "Dataset.h"
#include "DatasetReportData.h"
#include "StampaFixture.h"
#include "TestPlatform.h"

#include <QtTest>

#include <memory>

// Registers the enum with Qt's meta-type system, which addColumn and QFETCH go through to carry it
// as a typed column of the test table.
Q_DECLARE_METATYPE(ReportDataSet::ColumnType)

class TestStampaReportData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void columnsAndValues_data();
    void columnsAndValues();
    void rowsInTheDatasetsOrder();

private:
    TestPlatform m_platform;
    std::unique_ptr<StampaFixture> m_fixture;
};

// QtTest calls this before each test function and again before each data row, so no row sees a
// dataset or archive left by another. If the QVERIFY fails, the test body is not run.
void TestStampaReportData::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestStampaReportData::columnsAndValues_data()
{
    using Type = ReportDataSet::ColumnType;
    QTest::addColumn<QString>("column");
    QTest::addColumn<ReportDataSet::ColumnType>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QStringLiteral("Cognome") << Type::Text << QVariant(QStringLiteral("BIANCHI"));
    QTest::newRow("text of a joined table") << QStringLiteral("Descrizione") << Type::Text << QVariant(QStringLiteral("Coro"));
    // The expected time is given in UTC, and QDateTime compares instants, so a value read as local
    // time would differ on a computer in another zone.
    QTest::newRow("date and time") << QStringLiteral("DataNascita") << Type::DateTime
                                   << QVariant(QDateTime(QDate(1950, 1, 1), QTime(10, 30), Qt::UTC));
    QTest::newRow("yes/no") << QStringLiteral("Annullato") << Type::YesNo << QVariant(true);
    QTest::newRow("integer") << QStringLiteral("Categoria_id") << Type::Integer << QVariant(qlonglong(1));
    // The only row holds null here, yet the column must still be Integer: its type cannot come
    // from the value.
    QTest::newRow("null") << QStringLiteral("LuogoNascita_id") << Type::Integer << QVariant();
    QTest::newRow("picture") << QStringLiteral("Logo") << Type::Bytes << QVariant(StampaFixture::logo());
}

void TestStampaReportData::columnsAndValues()
{
    QFETCH(QString, column);
    QFETCH(ReportDataSet::ColumnType, type);
    QFETCH(QVariant, value);
    Dataset dataset(&m_fixture->archive());
    // Parrocchia is joined without a condition, so the single row expected below depends on that
    // table holding one row as well as on Fedeli.Id = 3.
    dataset.setSql(QStringLiteral("SELECT Fedeli.Cognome, FedeliCategoria.Descrizione, Fedeli.DataNascita, Fedeli.Annullato, "
                                  "Fedeli.Categoria_id, Fedeli.LuogoNascita_id, Parrocchia.Logo FROM (Fedeli LEFT JOIN FedeliCategoria "
                                  "ON Fedeli.Categoria_id = FedeliCategoria.ID), Parrocchia WHERE Fedeli.Id = 3"));
    dataset.open();
    const DatasetReportData data(dataset);
    QCOMPARE(data.columnCount(), 7);
    QCOMPARE(data.rowCount(), 1);
    const int index = data.columnIndex(column);
    // A failed QVERIFY returns at once, which keeps a negative index out of the calls that follow.
    QVERIFY(index >= 0);
    QCOMPARE(data.columnName(index), column);
    QCOMPARE(data.columnType(index), type);
    QCOMPARE(data.value(0, index), value);
}

// Sorted and filtered in memory, the dataset gives its visible rows in its order.
void TestStampaReportData::rowsInTheDatasetsOrder()
{
    Dataset dataset(&m_fixture->archive());
    dataset.setSql(QStringLiteral("SELECT Cognome, Nome FROM Fedeli"));
    dataset.open();
    dataset.setSort(QStringLiteral("Nome DESC"));
    // The pattern also keeps "rosa", so it must match without regard to case. Nome DESC then puts
    // Mario before Erica and Anna.
    dataset.setFilter(QStringLiteral("Cognome like 'R*'"));
    dataset.setFiltered(true);
    const DatasetReportData data(dataset);
    QStringList rows;
    for (int row = 0; row < data.rowCount(); ++row)
        rows.append(data.value(row, 0).toString() + u' ' + data.value(row, 1).toString());
    QCOMPARE(rows, (QStringList{"ROSSI Mario", "rosa Erica", "Rossini Anna"}));
}

// The class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestStampaReportData)
#include "tst_stampa_reportdata.moc"
