// The dataset on a temporary archive: navigation, filters, sorts, locate, edits
// and the writing of rows back, with their errors.

#include "Dataset.h"
#include "ErrorOf.h"
#include "Fixture.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Reads the visible rows by position, in the order shown, instead of moving through them; the
// current row stays put and a test can still check recNo() afterwards. The query must select the
// key column.
QList<qint64> ids(Dataset &d, const QString &key = QStringLiteral("Id"))
{
    QList<qint64> out;
    for (int i = 0; i < d.recordCount(); ++i)
        out.append(d.valueAt(d.rowAt(i), d.fieldByName(key)->index()).toLongLong());
    return out;
}

} // namespace

// Before each test init() gives it a new archive holding the same six people. The tests act on a
// dataset from faithful() and use stored() to ask the archive directly, so that what the dataset
// shows and what was written are checked apart. Rows changed through m_engine.execute() bypass the
// dataset, which stands for a change made elsewhere.
class TestDataset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void navigates();
    void filters_data();
    void filters();
    void keepsFilterAndSortAcrossReopening();
    void rejectsMalformedFilters_data();
    void rejectsMalformedFilters();
    void boundsTheNestingOfFilters_data();
    void boundsTheNestingOfFilters();
    void sorts_data();
    void sorts();
    void sortIsStableOverManyRows();
    void sortsAgainAfterAStore();
    void locates();
    void readsFieldsInTheirTypes();
    void postsPendingEditsBeforeMoving();
    void insertsAndReadsTheNewKey();
    void updatesOnlyWhatWasRead();
    void refusesToOverwriteAnotherComputersChange_data();
    void refusesToOverwriteAnotherComputersChange();
    void savesADateStoredWithoutTime();
    void writesThroughAJoinToOneTable();
    void deletesAndMovesOn();
    void notifiesDataSources();

private:
    std::unique_ptr<Dataset> faithful(const QString &sql = QStringLiteral("select * from Fedeli order by Id"));
    QVariant stored(const QString &sql);

    std::unique_ptr<TestArchive> m_archive;
    // Declared after the archive so that it is destroyed first, while the file it has open still
    // exists.
    SqliteEngine m_engine;
};

// QtTest calls this before each test function and again for each row of a data table, so no test
// sees the changes of another.
void TestDataset::init()
{
    // The connection is closed first because the next assignment destroys the previous archive.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
    insertSixFaithful(m_engine);
}

// Filtering is switched on before opening, so tests only call setFilter(). The dataset keeps a
// pointer to m_engine and is meant to live no longer than the test that asked for it.
std::unique_ptr<Dataset> TestDataset::faithful(const QString &sql)
{
    auto d = std::make_unique<Dataset>(&m_engine);
    d->setSql(sql);
    d->setFiltered(true);
    d->open();
    return d;
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. With
// toInt() a missing row therefore reads as 0, like a stored zero.
QVariant TestDataset::stored(const QString &sql)
{
    auto rows = m_engine.query(sql);
    return rows->next() ? rows->value(0) : QVariant();
}

void TestDataset::navigates()
{
    auto d = faithful();
    QCOMPARE(d->recordCount(), 6);
    QVERIFY(d->bof() && !d->eof());
    QCOMPARE(d->fieldByName(QStringLiteral("id"))->asInteger(), 1);
    // Moving back from the first row is no error: the position stays 0 and bof() holds.
    d->prior();
    QVERIFY(d->bof());
    QCOMPARE(d->recNo(), 0);
    int visited = 0;
    // eof() turns true only when next() is called on the last row, so the loop sees all six, and
    // that last row is still the current one afterwards.
    for (d->first(); !d->eof(); d->next())
        ++visited;
    QCOMPARE(visited, 6);
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 6);
    d->last();
    // last() leaves eof() true although a row is current; one step back clears it.
    QVERIFY(d->eof());
    d->prior();
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 5);
    QVERIFY(!d->bof() && !d->eof());

    auto empty = faithful(QStringLiteral("select * from Fedeli where Id = 0"));
    // An empty result is at both ends at once. Its fields exist all the same and read as null, so
    // callers need not test for rows before reading.
    QVERIFY(empty->eof() && empty->bof() && empty->isEmpty());
    QVERIFY(empty->fieldByName(QStringLiteral("Cognome"))->isNull());
}

// The expected keys refer to the six people of the fixture, in the order of their Id. Persons 1
// and 4 are the men; 3 is Èrica and 6 is Erica.
void TestDataset::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<qint64>>("expected");

    QTest::newRow("empty shows all") << "" << QList<qint64>{1, 2, 3, 4, 5, 6};
    QTest::newRow("prefix with *") << "Cognome like 'ROS*'" << QList<qint64>{1, 2, 6};
    QTest::newRow("prefix with %, lower case") << "Cognome like 'ros%'" << QList<qint64>{1, 2, 6};
    QTest::newRow("wild cards inside") << "Cognome like '*ss*'" << QList<qint64>{1, 2};
    // Capitals are ignored but accents are not: "erica" finds Erica (6) and leaves out Èrica (3),
    // while the next row finds 3 through a capital È.
    QTest::newRow("accent counts") << "Nome = 'erica'" << QList<qint64>{6};
    QTest::newRow("accented capital") << "Nome = 'ÈRICA'" << QList<qint64>{3};
    QTest::newRow("doubled apostrophe") << "Cognome = 'D''AMICO'" << QList<qint64>{5};
    QTest::newRow("yes/no with true") << "Annullato = true" << QList<qint64>{3};
    QTest::newRow("yes/no with 0") << "Annullato = 0" << QList<qint64>{1, 2, 4, 5, 6};
    QTest::newRow("yes/no with false") << "Annullato = false" << QList<qint64>{1, 2, 4, 5, 6};
    QTest::newRow("date range, month/day/year")
        << "DataNascita >= #1/1/1980# and DataNascita <= #12/31/1980#" << QList<qint64>{1, 5};
    // Person 3 was born on 1 January 1950 at 10:30. Person 4 has no date of birth and is left out,
    // since a comparison with null does not hold.
    QTest::newRow("date with a time before") << "DataNascita < #1/1/1960#" << QList<qint64>{3};
    QTest::newRow("or of numbers") << "Categoria_id = 1 or Categoria_id = 2" << QList<qint64>{1, 2, 3, 5, 6};
    // Read as (Sesso = 'F' and Categoria_id = 1) or Cognome = 'Verdi': the first part gives 3 and
    // 6, the second adds 4, a man.
    QTest::newRow("and binds tighter than or")
        << "Sesso = 'F' and Categoria_id = 1 or Cognome = 'Verdi'" << QList<qint64>{3, 4, 6};
    // The same conditions grouped the other way: Sesso = 'F' now applies to both alternatives, so
    // person 4 drops out.
    QTest::newRow("parentheses") << "Sesso = 'F' and (Categoria_id = 1 or Cognome = 'Verdi')" << QList<qint64>{3, 6};
    QTest::newRow("is null") << "Note is null" << QList<qint64>{2, 5, 6};
    QTest::newRow("not is null") << "not Note is null" << QList<qint64>{1, 3, 4};
    QTest::newRow("different, nulls left out") << "Sesso <> 'M'" << QList<qint64>{2, 3, 5, 6};
    QTest::newRow("not like") << "Cognome like 'ros*' and not Nome like 'm*'" << QList<qint64>{2, 6};
    QTest::newRow("field name in any case") << "categoria_ID = 2" << QList<qint64>{2, 5};
    QTest::newRow("bracketed name") << "[Cognome] = 'verdi'" << QList<qint64>{4};
    QTest::newRow("nothing matches") << "Cognome like 'Z*'" << QList<qint64>{};
}

void TestDataset::filters()
{
    QFETCH(QString, filter);
    QFETCH(QList<qint64>, expected);
    auto d = faithful();
    // Starting from the last row shows that setting a filter goes back to the first visible row.
    d->last();
    d->setFilter(filter);
    QCOMPARE(ids(*d), expected);
    // With no visible row there is no position, and recNo() is -1.
    QCOMPARE(d->recNo(), expected.isEmpty() ? -1 : 0);
    QVERIFY(d->bof());

    // The filter stays in force across a requery and applies to rows read anew.
    m_engine.execute(QStringLiteral("delete * from Fedeli where Id = 1"));
    d->requery();
    expected.removeAll(1);
    QCOMPARE(ids(*d), expected);
}

void TestDataset::keepsFilterAndSortAcrossReopening()
{
    // Set while closed: in force once opened.
    Dataset d(&m_engine);
    d.setFiltered(true);
    d.setFilter(QStringLiteral("Sesso = 'F'"));
    d.setSort(QStringLiteral("Nome DESC"));
    d.setSql(QStringLiteral("select * from Fedeli"));
    d.open();
    // The women by name, descending: Maria, Èrica, Erica, Anna.
    QCOMPARE(ids(d), (QList<qint64>{5, 3, 6, 2}));

    // Another text with the columns in another order: the same filter and sort
    // still name the right columns.
    d.setSql(QStringLiteral("select Nome, Sesso, Cognome, Id from Fedeli"));
    // Nome is now the first column, so a filter or sort that held on to column numbers from the
    // previous opening would work on the wrong data.
    d.open();
    QCOMPARE(ids(d), (QList<qint64>{5, 3, 6, 2}));
    QCOMPARE(d.fieldByName(QStringLiteral("Nome"))->asString(), QStringLiteral("Maria"));
}

// Positions in the messages count from 1. "Cognome like" has 12 characters, so the missing value
// is reported at 13, just past the end; an unclosed text is reported at its opening quote, here
// 11.
void TestDataset::rejectsMalformedFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("no value") << "Cognome like" << "posizione 13";
    QTest::newRow("open text") << "Cognome = 'ROSSI" << "posizione 11";
    QTest::newRow("unknown field") << "Nessuno = 1" << "«Nessuno» non esiste";
    QTest::newRow("dangling and") << "Cognome = 'A' and" << "posizione 18";
    QTest::newRow("open parenthesis") << "(Cognome = 'A'" << "parentesi";
    // Dates in filters are month/day/year. 31 cannot be a month, and the date is refused rather
    // than read the other way round.
    QTest::newRow("day first date") << "DataNascita = #31/12/1980#" << "#31/12/1980#";
    QTest::newRow("no operator") << "Cognome 'A'" << "posizione 9";
}

void TestDataset::rejectsMalformedFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, messagePart);
    auto d = faithful();
    // A good filter is set first because a refused one must leave it in force, both its text and
    // the rows it shows.
    d->setFilter(QStringLiteral("Sesso = 'M'"));
    const QString message = errorOf([&] { d->setFilter(filter); });
    QVERIFY2(message.contains(filter) && message.contains(messagePart), qPrintable(message));
    QCOMPARE(d->filter(), QStringLiteral("Sesso = 'M'"));
    QCOMPARE(ids(*d), (QList<qint64>{1, 4}));
}

// The limit is on depth, not on length: 200 levels of parentheses or nots are accepted and the
// 201st is refused, while flat chains of tens of thousands of conditions must still work.
void TestDataset::boundsTheNestingOfFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("refusal"); // empty when the filter is accepted
    QTest::addColumn<QList<qint64>>("shown");

    // The written return type matters where + builds a QStringBuilder: it makes a real string
    // before the temporaries joined here are gone.
    auto nested = [](int levels, const char *condition) -> QString {
        return QString(levels, u'(') + QLatin1String(condition) + QString(levels, u')');
    };
    QStringList manyOr;
    // Even steps ask for person 6, odd ones for keys from 100001 up that match nobody, so the
    // whole chain shows one row.
    for (int i = 0; i < 50000; ++i)
        manyOr.append(QStringLiteral("Id = %1").arg(i % 2 ? 100000 + i : 6));
    // With one character a level, the 201st parenthesis stands at position 201, whatever the total
    // depth.
    const QString refusal = QStringLiteral("troppi livelli di parentesi o di not annidati (al massimo 200) alla posizione 201.");
    QTest::newRow("30,000 parentheses") << nested(30000, "Id = 1") << refusal << QList<qint64>{};
    QTest::newRow("201 parentheses") << nested(201, "Id = 1") << refusal << QList<qint64>{};
    // Each "not " takes four characters: 200 of them fill 800, and the one too many starts at 801.
    QTest::newRow("30,000 nots") << QStringLiteral("not ").repeated(30000) + QStringLiteral("Id = 1")
                                 << QStringLiteral("alla posizione 801.") << QList<qint64>{};
    QTest::newRow("200 parentheses") << nested(200, "Id = 2 or Id = 3") << QString() << QList<qint64>{2, 3};
    // An even number of nots cancels out, leaving Id = 1.
    QTest::newRow("200 nots") << QStringLiteral("not ").repeated(200) + QStringLiteral("Id = 1") << QString()
                              << QList<qint64>{1};
    QTest::newRow("50,000 conditions in a row") << manyOr.join(QStringLiteral(" or ")) << QString() << QList<qint64>{6};
    QTest::newRow("a long and chain") << QStringLiteral("Id > 1 and ").repeated(40000) + QStringLiteral("Id < 3") << QString()
                                      << QList<qint64>{2};
}

void TestDataset::boundsTheNestingOfFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, refusal);
    QFETCH(QList<qint64>, shown);
    auto d = faithful();
    // errorOf() gives an empty text when nothing was thrown, which is how acceptance is told from
    // refusal below.
    const QString message = errorOf([&] { d->setFilter(filter); });
    if (refusal.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(ids(*d), shown);
    } else {
        QVERIFY2(message.startsWith(QStringLiteral("Filtro non valido «")) && message.endsWith(refusal), qPrintable(message.left(500)));
        // A short filter is quoted whole in its message, but one of 30,000 parentheses has to be
        // cut down.
        QVERIFY2(message.size() < 1000, "the message repeats the whole filter");
        // No filter was set before the refused one, so all six rows are still shown.
        QCOMPARE(ids(*d).size(), 6);
    }
}

void TestDataset::sorts_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QList<qint64>>("expected");

    // Anna, Erica, Èrica, Luca, Maria, Mario: the accented name comes right after the plain one,
    // not after Z.
    QTest::newRow("by name, accents beside their letter") << "Nome ASC" << QList<qint64>{2, 6, 3, 4, 5, 1};
    QTest::newRow("ascending when not said") << "Nome" << QList<qint64>{2, 6, 3, 4, 5, 1};
    QTest::newRow("descending, then stable") << "Sesso DESC" << QList<qint64>{1, 4, 2, 3, 5, 6};
    // The second key decides within the first: of the men Luca (4) comes before Mario (1), then
    // the women follow from Anna to Maria.
    QTest::newRow("two keys") << "Sesso DESC, Nome ASC" << QList<qint64>{4, 1, 2, 6, 3, 5};
    QTest::newRow("surname ignoring case") << "Cognome" << QList<qint64>{3, 5, 6, 1, 2, 4};
    // Person 4 has no date and counts as the lowest value, so the descending sort of the next row
    // puts that person last.
    QTest::newRow("dates, nulls first") << "DataNascita" << QList<qint64>{4, 3, 1, 5, 2, 6};
    QTest::newRow("dates descending") << "DataNascita DESC" << QList<qint64>{6, 2, 5, 1, 3, 4};
    QTest::newRow("empty: the query's order") << "" << QList<qint64>{1, 2, 3, 4, 5, 6};
}

void TestDataset::sorts()
{
    QFETCH(QString, sort);
    QFETCH(QList<qint64>, expected);
    auto d = faithful();
    // An earlier sort by another column must leave no trace. Surnames descending put 4 before 1,
    // yet "Sesso DESC" has to give 1, 4: equal keys fall back to the query's order, not to the
    // previous one.
    d->setSort(QStringLiteral("Cognome DESC"));
    d->setSort(sort);
    QCOMPARE(d->sort(), sort);
    QCOMPARE(ids(*d), expected);

    // Sorting applies to the visible rows only.
    d->setFilter(QStringLiteral("Sesso = 'F'"));
    // Taking out the two men, 1 and 4, leaves the order of the others as it was.
    QList<qint64> women = expected;
    women.removeAll(1);
    women.removeAll(4);
    QCOMPARE(ids(*d), women);
}

// Sorting routines keep equal keys in order on short ranges whatever they do on
// long ones: forty rows with three distinct keys show whether the sort is stable.
void TestDataset::sortIsStableOverManyRows()
{
    m_engine.execute(QStringLiteral("delete from Fedeli"));
    const QStringList parishes = {QStringLiteral("San Marco"), QStringLiteral("san luca"), QStringLiteral("Santa Rita")};
    // (i * 7) % 3 equals i % 3, so the parishes alternate: 1 gets "san luca", 2 "Santa Rita", 3
    // "San Marco", and so on. Equal keys are thus spread over the whole range.
    for (int i = 1; i <= 40; ++i)
        m_engine.execute(QStringLiteral("insert into Fedeli (Id, Parrocchia) values (?, ?)"), {i, parishes[(i * 7) % 3]});
    auto d = faithful();
    d->setSort(QStringLiteral("Parrocchia"));
    QList<qint64> expected;
    // Order without regard to capitals: san luca (1, 4, ... 40), San Marco (3, 6, ... 39), Santa
    // Rita (2, 5, ... 38). Comparing capitals first would put "san luca" last.
    for (const QString &parish : {parishes[1], parishes[0], parishes[2]})
        for (int i = 1; i <= 40; ++i)
            if (parishes[(i * 7) % 3] == parish)
                expected.append(i);
    QCOMPARE(ids(*d), expected);
    d->setSort(QStringLiteral("Parrocchia DESC"));
    // Descending turns the parishes round but not the rows within one: Santa Rita still runs 2, 5,
    // 8. Sorting upwards and reversing the result would fail here.
    QList<qint64> descending;
    for (const QString &parish : {parishes[2], parishes[0], parishes[1]})
        for (int i = 1; i <= 40; ++i)
            if (parishes[(i * 7) % 3] == parish)
                descending.append(i);
    QCOMPARE(ids(*d), descending);
}

// The order of a column's texts is kept between sorts: a stored change must
// still move its row, whether the new text is one the rows already hold in
// another column ("Mario", a name) or a text new to the dataset.
void TestDataset::sortsAgainAfterAStore()
{
    auto d = faithful();
    d->setSort(QStringLiteral("Cognome"));
    QCOMPARE(ids(*d), (QList<qint64>{3, 5, 6, 1, 2, 4}));
    // Person 4 gets the three surnames in turn, each on top of the last. "Mario" sorts before the
    // surnames in Ros-, "Zanella" after them, and "Ròssi" between ROSSI (1) and Rossini (2).
    for (const auto &[surname, expected] : {std::pair{QStringLiteral("Mario"), QList<qint64>{3, 5, 4, 6, 1, 2}},
                                            std::pair{QStringLiteral("Zanella"), QList<qint64>{3, 5, 6, 1, 2, 4}},
                                            std::pair{QStringLiteral("Ròssi"), QList<qint64>{3, 5, 6, 1, 4, 2}}}) {
        // Searched for anew each time, so the edit does not depend on where the last sort left the
        // current row.
        QVERIFY(d->locate(QStringLiteral("Id"), 4));
        d->edit();
        d->fieldByName(QStringLiteral("Cognome"))->setAsString(surname);
        d->post();
        // The sort text is the same as before, yet setting it must order the rows again and not be
        // skipped as unchanged.
        d->setSort(QStringLiteral("Cognome"));
        QCOMPARE(ids(*d), expected);
    }
}

void TestDataset::locates()
{
    auto d = faithful();
    // Neither the field name nor the text has to match in capitals.
    QVERIFY(d->locate(QStringLiteral("cognome"), QStringLiteral("rossini")));
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 2);
    // Only whole values match, so "Ross" does not find Rossini, and a failed search leaves the
    // current row where it was.
    QVERIFY(!d->locate(QStringLiteral("Cognome"), QStringLiteral("Ross")));
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 2);
    // Èrica (3) comes earlier in the rows but differs by its accent, so the search goes on to 6.
    QVERIFY(d->locate(QStringLiteral("Nome"), QStringLiteral("erica")));
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 6);
    QVERIFY(d->locate(QStringLiteral("Id"), 5));
    QCOMPARE(d->fieldByName(QStringLiteral("Cognome"))->asString(), QStringLiteral("D'AMICO"));
    // A plain date finds a row in a date and time column.
    QVERIFY(d->locate(QStringLiteral("DataNascita"), QDate(1982, 7, 2)));
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 2);

    // Only the visible rows are searched.
    d->setFilter(QStringLiteral("Sesso = 'M'"));
    // Person 5 is a woman and hidden by the filter, so the search fails and the first man stays
    // current.
    QVERIFY(!d->locate(QStringLiteral("Id"), 5));
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 1);
}

void TestDataset::readsFieldsInTheirTypes()
{
    auto d = faithful();
    d->locate(QStringLiteral("Id"), 3);
    // Kept for the whole test: the field follows the current row, so its value changes with each
    // locate().
    Field *born = d->fieldByName(QStringLiteral("DataNascita"));
    QCOMPARE(born->type(), FieldType::DateTime);
    QCOMPARE(born->asString(), QStringLiteral("01/01/1950 10:30:00"));
    QCOMPARE(born->asDateTime(), QDateTime(QDate(1950, 1, 1), QTime(10, 30), Qt::UTC));
    QCOMPARE(d->fieldByName(QStringLiteral("Annullato"))->asBoolean(), true);
    QCOMPARE(d->fieldByName(QStringLiteral("Annullato"))->value(), QVariant(true));
    QCOMPARE(d->fieldByName(QStringLiteral("Categoria_ID"))->asInteger(), 1);
    QCOMPARE(d->fieldByName(QStringLiteral("Categoria_ID")), d->fieldByName(QStringLiteral("Categoria_id")));
    QCOMPARE(d->fieldByName(QStringLiteral("email")), d->fieldByName(QStringLiteral("EMail")));
    d->locate(QStringLiteral("Id"), 1);
    // A time of midnight is left out of the text, whereas person 3 above shows 10:30:00.
    QCOMPARE(born->asString(), QStringLiteral("15/03/1980"));
    QCOMPARE(d->field(1)->name(), QStringLiteral("Cognome"));
    QVERIFY(errorOf([&] { d->fieldByName(QStringLiteral("Inesistente")); }).contains(QStringLiteral("Inesistente")));

    d->edit();
    // Entry is day first, and a day that does not exist is refused with the field's name in the
    // message.
    QVERIFY(errorOf([&] { born->setAsString(QStringLiteral("31/02/1980")); }).contains(QStringLiteral("DataNascita")));
    born->setAsString(QStringLiteral("5/3/1981"));
    QCOMPARE(born->asString(), QStringLiteral("05/03/1981"));
    // The value as read stays available beside the edited one for as long as the edit is open.
    QCOMPARE(born->oldValue().toDateTime().date(), QDate(1980, 3, 15));
    // A yes/no field has no null state: even after clear() it does not read as null.
    d->fieldByName(QStringLiteral("Annullato"))->clear();
    QCOMPARE(d->fieldByName(QStringLiteral("Annullato"))->isNull(), false);
    d->cancel();
    QCOMPARE(born->asString(), QStringLiteral("15/03/1980"));

    // The cancel ended the edit, and a field can be set only while its dataset is being edited.
    QVERIFY(errorOf([&] { born->setAsString(QStringLiteral("1/1/2000")); }).contains(QStringLiteral("non è in modifica")));
}

void TestDataset::postsPendingEditsBeforeMoving()
{
    auto d = faithful();
    d->edit();
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Mario Giuseppe"));
    // Moving away posts the pending edit; no explicit post() is needed.
    d->next();
    QCOMPARE(d->state(), Dataset::State::Browse);
    QCOMPARE(stored(QStringLiteral("select Nome from Fedeli where Id = 1")).toString(), QStringLiteral("Mario Giuseppe"));

    d->append();
    // The new row counts as soon as it is appended, before anything is stored.
    QCOMPARE(d->recordCount(), 7);
    d->first(); // an untouched new row is dropped
    QCOMPARE(d->recordCount(), 6);
    QCOMPARE(stored(QStringLiteral("select count(*) from Fedeli")).toInt(), 6);

    d->edit();
    d->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("dal requery"));
    // The edit is posted before the rows are read again; otherwise the typed text would be lost.
    // close() below does the same.
    d->requery();
    QCOMPARE(stored(QStringLiteral("select Note from Fedeli where Id = 1")).toString(), QStringLiteral("dal requery"));
    d->edit();
    d->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("alla chiusura"));
    d->close();
    QCOMPARE(stored(QStringLiteral("select Note from Fedeli where Id = 1")).toString(), QStringLiteral("alla chiusura"));

    auto empty = faithful(QStringLiteral("select * from Fedeli where Id > 100"));
    // With no row to change, edit() starts a new one, so a window can call it without checking for
    // an empty result.
    empty->edit();
    QCOMPARE(empty->state(), Dataset::State::Insert);
    QCOMPARE(empty->recordCount(), 1);
}

void TestDataset::insertsAndReadsTheNewKey()
{
    // The flag decides whether post() fetches the key that the archive gave the new row. The
    // insert itself must succeed either way.
    for (const bool readsKey : {true, false}) {
        auto d = faithful();
        d->setReadsInsertedKey(readsKey);
        d->append();
        // A new row starts with its yes/no field at false before anything is set, and the last
        // check of the loop finds 0 stored.
        QCOMPARE(d->fieldByName(QStringLiteral("Annullato"))->asBoolean(), false);
        d->fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("NUOVO"));
        d->fieldByName(QStringLiteral("DataNascita"))->setAsDateTime(QDateTime(QDate(2001, 9, 8), QTime(0, 0), Qt::UTC));
        d->post();
        // The newest row has the highest key, so this still finds the right one on the second
        // pass, when the first NUOVO is already there.
        const QVariant newId = stored(QStringLiteral("select max(Id) from Fedeli"));
        // Without reading the key back the field stays empty, and the program cannot tell from it
        // which row was stored.
        QCOMPARE(d->fieldByName(QStringLiteral("Id"))->value(), readsKey ? newId : QVariant());
        QCOMPARE(stored(QStringLiteral("select DataNascita from Fedeli where Id = ") + newId.toString()).toString(),
                 QStringLiteral("2001-09-08 00:00:00"));
        QCOMPARE(stored(QStringLiteral("select Annullato from Fedeli where Id = ") + newId.toString()).toInt(), 0);
    }
}

// post() writes only the edited columns. Writing back all that was read would put the old Telefono
// over the new one.
void TestDataset::updatesOnlyWhatWasRead()
{
    auto d = faithful();
    d->locate(QStringLiteral("Id"), 2);
    // Another computer changes a column this one does not touch: both changes stay.
    m_engine.execute(QStringLiteral("update Fedeli set Telefono = '06 123' where Id = 2"));
    d->edit();
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Annamaria"));
    d->post();
    QCOMPARE(stored(QStringLiteral("select Nome || '/' || Telefono from Fedeli where Id = 2")).toString(), QStringLiteral("Annamaria/06 123"));
}

void TestDataset::refusesToOverwriteAnotherComputersChange_data()
{
    QTest::addColumn<QString>("theirs");

    // The check compares the stored text exactly: capitals and accents are a
    // change even where the archive's comparison calls the texts equal.
    QTest::newRow("another name") << "Anna Maria";
    QTest::newRow("capitals only") << "ANNA";
    QTest::newRow("accent only") << "Ànna";
}

void TestDataset::refusesToOverwriteAnotherComputersChange()
{
    QFETCH(QString, theirs);
    auto d = faithful();
    d->locate(QStringLiteral("Id"), 2);
    // A second connection to the same file plays the other computer.
    SqliteEngine other;
    other.open(m_archive->path(), Engine::Mode::ReadWrite);
    other.execute(QStringLiteral("update Fedeli set Nome = ? where Id = 2"), {theirs});
    d->edit();
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Annetta"));
    // The name was read as Anna. Finding another text in the archive, post() throws instead of
    // overwriting it.
    QCOMPARE(errorOf([&] { d->post(); }),
             QStringLiteral("Impossibile aggiornare il record: è stato modificato da un altro utente dopo la lettura."));
    // The edit stays open after the refusal, so the typed values are still there for the user to
    // copy or cancel.
    QCOMPARE(d->state(), Dataset::State::Edit);
    QCOMPARE(stored(QStringLiteral("select Nome from Fedeli where Id = 2")).toString(), theirs);
}

void TestDataset::savesADateStoredWithoutTime()
{
    // A script or the technician's tool may write a date without its time.
    m_engine.execute(QStringLiteral("update Fedeli set DataNascita = '1950-01-05' where Id = 4"));
    auto d = faithful();
    QVERIFY(d->locate(QStringLiteral("Id"), 4));
    Field *born = d->fieldByName(QStringLiteral("DataNascita"));
    QCOMPARE(born->asString(), QStringLiteral("05/01/1950"));

    // A control writing the same date back, then a cancel: the row still saves.
    d->edit();
    born->setAsString(QStringLiteral("05/01/1950"));
    d->cancel();
    d->edit();
    born->setAsString(QStringLiteral("05/01/1950"));
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Luca Maria"));
    d->post();
    // Once the field has been set, the post also brings the date to the full form, though the day
    // is the same.
    QCOMPARE(stored(QStringLiteral("select Nome || '/' || DataNascita from Fedeli where Id = 4")).toString(),
             QStringLiteral("Luca Maria/1950-01-05 00:00:00"));

    // The first post rewrote the date in full, so the short form is put back before trying a real
    // change of day.
    m_engine.execute(QStringLiteral("update Fedeli set DataNascita = '1950-01-05' where Id = 4"));
    d->requery();
    QVERIFY(d->locate(QStringLiteral("Id"), 4));
    d->edit();
    born->setAsString(QStringLiteral("6/1/1950"));
    d->post();
    QCOMPARE(stored(QStringLiteral("select DataNascita from Fedeli where Id = 4")).toString(), QStringLiteral("1950-01-06 00:00:00"));
}

void TestDataset::writesThroughAJoinToOneTable()
{
    // Three tables joined, with Categoria as another name for FedeliCategoria.Descrizione. Each
    // field knows its own table, and that decides where post() writes.
    auto d = faithful(QStringLiteral(
        "SELECT Fedeli.Id, Fedeli.Cognome, Comuni.Comune, FedeliCategoria.Descrizione as Categoria FROM (Fedeli LEFT JOIN Comuni ON "
        "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID order by Fedeli.Id"));
    // The fixture's first person was born in the municipality of key 5.
    const QString born = stored(QStringLiteral("select Comune from Comuni where ID = 5")).toString();
    QVERIFY(!born.isEmpty());
    QCOMPARE(d->fieldByName(QStringLiteral("Comune"))->asString(), born);
    d->edit();
    d->fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("ROSSI-NERI"));
    d->post();
    QCOMPARE(stored(QStringLiteral("select Cognome from Fedeli where Id = 1")).toString(), QStringLiteral("ROSSI-NERI"));

    d->edit();
    d->fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("X"));
    // Together with Cognome this touches two tables in one edit. The post is refused, and the
    // check after the cancel shows that the category kept its description.
    d->fieldByName(QStringLiteral("Categoria"))->setAsString(QStringLiteral("Y"));
    QVERIFY(errorOf([&] { d->post(); }).contains(QStringLiteral("più tabelle")));
    d->cancel();
    QCOMPARE(stored(QStringLiteral("select Descrizione from FedeliCategoria where ID = 1")).toString(), QStringLiteral("Coro"));

    // A computed column belongs to no table, so there is nowhere to write it; the error names the
    // column.
    auto expression = faithful(QStringLiteral("select Id, Cognome || Nome as Tutto from Fedeli"));
    expression->edit();
    expression->fieldByName(QStringLiteral("Tutto"))->setAsString(QStringLiteral("Z"));
    QVERIFY(errorOf([&] { expression->post(); }).contains(QStringLiteral("Tutto")));
}

void TestDataset::deletesAndMovesOn()
{
    auto d = faithful();
    d->locate(QStringLiteral("Id"), 3);
    d->deleteRecord();
    // After a deletion the following row becomes current; when the last row goes, as below, it is
    // the one before it.
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 4);
    d->last();
    d->deleteRecord();
    QCOMPARE(d->fieldByName(QStringLiteral("Id"))->asInteger(), 5);
    QCOMPARE(ids(*d), (QList<qint64>{1, 2, 4, 5}));
    QCOMPARE(stored(QStringLiteral("select count(*) from Fedeli where Id in (3, 6)")).toInt(), 0);
}

void TestDataset::notifiesDataSources()
{
    auto d = faithful();
    // Signals are counted from here on, after the opening, so those sent by open() do not enter
    // the counts.
    QSignalSpy resets(d.get(), &Dataset::rowsReset);
    QSignalSpy moves(d.get(), &Dataset::currentChanged);
    QSignalSpy states(d.get(), &Dataset::stateChanged);
    QSignalSpy values(d.get(), &Dataset::fieldChanged);

    d->next();
    QCOMPARE(moves.count(), 1);
    d->edit();
    QCOMPARE(states.count(), 1);
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Anna Lisa"));
    QCOMPARE(values.count(), 1);
    QVERIFY(!values.first().isEmpty());
    // The signal carries the index of the changed field, which lets a control ignore changes to
    // other fields.
    QCOMPARE(values.first().first().toInt(), d->fieldByName(QStringLiteral("Nome"))->index());
    d->post();

    // The post may have sent signals of its own, so the counts start again from zero.
    resets.clear();
    moves.clear();
    // Calls to disableControls() nest: two of them need two enableControls() before anything is
    // sent, so a routine can use the pair inside another that does too.
    d->disableControls();
    d->disableControls();
    d->first();
    d->setFilter(QStringLiteral("Sesso = 'F'"));
    d->enableControls();
    QCOMPARE(resets.count(), 0);
    d->enableControls();
    // The move and the filter made while silent arrive as one reset, with no separate
    // currentChanged, so receivers must read the current row again on a reset.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(moves.count(), 0);
}

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
