// The places the archive is delivered with: the Italian municipalities with
// their codes and postcodes, the provinces, regions and nations, and the
// foreign states offered as birthplaces, as the windows query them.

#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QtTest>

namespace {

// Checks the delivered reference tables by running SQL through one engine opened read-only and
// comparing what comes back with fixed literals. The archive is opened once, before the first
// test, and the test functions share that connection; they only select, so none can disturb
// another. Two helpers carry the results: one turns a result set into one text per row with the
// columns joined by '|', the other reads a single integer. The _data functions supply names or
// SQL, and the function of the same name runs once for each of their rows. Some checks compare
// exact contents, others count the rows that break a rule and expect zero.
QStringList rows(Engine &engine, const QString &sql)
{
    QStringList values;
    auto cursor = engine.query(sql);
    while (cursor->next()) {
        QStringList fields;
        // A NULL is spelled out as <null>, so that an expected row can tell it from an empty text,
        // which leaves nothing between two bars.
        for (int i = 0; i < cursor->columnCount(); ++i)
            fields.append(cursor->kind(i) == ValueKind::Null ? QStringLiteral("<null>") : cursor->text(i));
        // A query of one column gives its text without a bar; two columns with the second empty
        // end in one, as in "10011|".
        values.append(fields.join(u'|'));
    }
    return values;
}

// Gives the first column of the first row, or -1 when the query yields no row. A count is never
// negative, so -1 cannot pass for an expected one.
qint64 number(Engine &engine, const QString &sql)
{
    auto cursor = engine.query(sql);
    return cursor->next() ? cursor->integer(0) : -1;
}

// The editors' question before the postcode finder opens: the postcodes of the
// municipality named.
QString postcodesOf(const QString &name)
{
    // The name is placed between apostrophes in the text, so its own are doubled: Sant'Ambrogio
    // becomes Sant''Ambrogio. QString(name) is a copy because replace() changes its object. The
    // condition comes last, which lets the caller append an order by.
    return QStringLiteral("SELECT Indirizzi.CAP,Indirizzi.Frazione FROM Indirizzi INNER JOIN Comuni ON "
                          "Indirizzi.Comune_ID = Comuni.ID where Comuni.Comune = '%1'")
        .arg(QString(name).replace(u'\'', QStringLiteral("''")));
}

// Builds the rows expected from a zoned city, both ends included: range(118, 199) gives 82 of
// them.
QStringList range(int first, int last)
{
    QStringList codes;
    // Pads to five digits and ends with the bar before an empty Frazione, the form rows() gives to
    // a postcode row: 118 becomes "00118|".
    for (int code = first; code <= last; ++code)
        codes.append(QStringLiteral("%1|").arg(code, 5, 10, QChar(u'0')));
    return codes;
}

} // namespace

class TestReferenceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function; if a check in it fails, the test
    // functions are not run.
    void initTestCase();
    void countsWhatTheSourcesHold_data();
    void countsWhatTheSourcesHold();
    void everyRowPointsWhereItShould_data();
    void everyRowPointsWhereItShould();
    void municipalitiesCarryTheirCodes_data();
    void municipalitiesCarryTheirCodes();
    void postcodesAsTheEditorsAskForThem_data();
    void postcodesAsTheEditorsAskForThem();
    void findsNamesWithAnApostrophe();
    void nationsAreNumberedInTheOrderOfTheirNames();
    void statesComeAfterTheItalianMunicipalities();

private:
    // Declared before the engine, so it is destroyed after it: the engine goes away while its
    // archive object still exists.
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
};

void TestReferenceData::initTestCase()
{
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    // Read-only, because one connection serves all the tests and a write would change what the
    // later ones count.
    m_engine.open(m_archive->path(), Engine::Mode::ReadOnly);
}

void TestReferenceData::countsWhatTheSourcesHold_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("expected");
    // Comuni holds three kinds of row: foreign states under the province 'EE', ceased
    // municipalities with a date in Soppresso, and the rest. Both conditions are needed to count
    // only the last.
    QTest::newRow("Italian municipalities") << "select count(*) from Comuni where Provincia <> 'EE' and Soppresso is null"
                                            << qint64(7904);
    QTest::newRow("ceased municipalities") << "select count(*) from Comuni where Soppresso is not null" << qint64(1930);
    QTest::newRow("provinces") << "select count(*) from Province" << qint64(107);
    QTest::newRow("regions") << "select count(*) from regioni" << qint64(20);
    // Subtracts the states in Comuni from the rows of Nazioni; the one left over is Italy, which
    // has no row under 'EE'.
    QTest::newRow("a nation per state and Italy") << "select count(*) - (select count(*) from Comuni where Provincia = 'EE') "
                                                      "from Nazioni"
                                                   << qint64(1);
    // More than the 107 provinces, so this is not one capital for each. A set flag reads back as
    // -1, as the Torino row below shows.
    QTest::newRow("capitals flagged by ISTAT") << "select count(*) from Comuni where Capoluogo = true" << qint64(109);
    QTest::newRow("Italy once") << "select count(*) from Nazioni where DENOMINAZ = 'ITALIA'" << qint64(1);
}

void TestReferenceData::countsWhatTheSourcesHold()
{
    QFETCH(QString, sql);
    QFETCH(qint64, expected);
    QCOMPARE(number(m_engine, sql), expected);
}

// Each query counts the rows that break one rule; none may.
void TestReferenceData::everyRowPointsWhereItShould_data()
{
    QTest::addColumn<QString>("sql");
    // NULL is tested apart because length(NULL) <> 4 is itself NULL, and a where clause drops such
    // a row instead of counting it.
    QTest::newRow("a cadastral code for every place")
        << "select count(*) from Comuni where CODICE_F is null or length(CODICE_F) <> 4";
    // The outer count is over groups, so a code used three times counts as one breach. States and
    // ceased municipalities take part too.
    QTest::newRow("no cadastral code twice")
        << "select count(*) from (select CODICE_F from Comuni group by CODICE_F having count(*) > 1)";
    // Ceased municipalities are left out because they may keep a province of the past, as
    // Castelnuovo d'Istria keeps FU.
    QTest::newRow("Italian municipalities in a province of the table")
        << "select count(*) from Comuni where Provincia <> 'EE' and Soppresso is null and Provincia not in "
           "(select PROVINCIA from Province)";
    // Any one of the conditions makes a row a breach. The bounds are half open: 2024-12-31 passes
    // and 2025-01-01 does not, ID 100000 passes and 126000 does not.
    QTest::newRow("ceased municipalities: a province, the day they ceased, no postcode, IDs of their own")
        << "select count(*) from Comuni where Soppresso is not null and (Provincia is null or Provincia = 'EE' or "
           "Soppresso >= '2025-01-01' or Cap is not null or COD_ISTAT is not null or ID < 100000 or ID >= 126000)";
    // Joins the table to itself, c being the ceased row and o the one in force. Only code and name
    // together are a breach: a ceased row may share one of the two with a municipality of today.
    QTest::newRow("no ceased municipality under today's name and code")
        << "select count(*) from Comuni as c inner join Comuni as o on c.CODICE_F = o.CODICE_F and c.Comune = o.Comune "
           "where c.Soppresso is not null and o.Soppresso is null";
    // The inner join drops places whose province is not in the table, while ceased ones under a
    // present province are checked as well. NULL is tested apart because it never compares as
    // different.
    QTest::newRow("Italian municipalities in their province's region")
        << "select count(*) from Comuni inner join Province on Comuni.Provincia = Province.PROVINCIA "
           "where Comuni.Regione_ID is null or Comuni.Regione_ID <> Province.Regione_ID";
    // Ceased municipalities are included here: they have no postcode, but they still belong to
    // Italy.
    QTest::newRow("Italian municipalities in Italy")
        << "select count(*) from Comuni where Provincia <> 'EE' and Nazione_ID not in "
           "(select IDNazione from Nazioni where DENOMINAZ = 'ITALIA')";
    // The left join keeps a state without a nation, with DENOMINAZ NULL, so that it is counted.
    // The names differ in case, Francia and FRANCIA, which the archive's comparison of text
    // ignores.
    QTest::newRow("states with a Z code, their own nation and no region")
        << "select count(*) from Comuni left join Nazioni on Comuni.Nazione_ID = Nazioni.IDNazione "
           "where Provincia = 'EE' and (CODICE_F not like 'Z%' or Regione_ID is not null or Nazioni.DENOMINAZ is null "
           "or Nazioni.DENOMINAZ <> Comuni.Comune or Nazioni.DENOMINAZ = 'ITALIA')";
    QTest::newRow("every Italian municipality has a postcode row")
        << "select count(*) from Comuni where Provincia <> 'EE' and Soppresso is null and ID not in "
           "(select Comune_ID from Indirizzi)";
    // In a group of one row min(Cap) is that row's postcode. Municipalities with several are not
    // compared: Torino has 10100 as its own, while its rows run from 10121 to 10156.
    QTest::newRow("one postcode: the municipality's own")
        << "select count(*) from Comuni inner join (select Comune_ID, min(Cap) as Unico from Indirizzi group by Comune_ID "
           "having count(*) = 1) as u on Comuni.ID = u.Comune_ID where Comuni.Cap <> u.Unico";
    QTest::newRow("a postcode row names a municipality")
        << "select count(*) from Indirizzi where Comune_ID not in (select ID from Comuni)";
    // Only the pair must be unique; two municipalities may share a postcode.
    QTest::newRow("no postcode row twice")
        << "select count(*) from (select Comune_ID, Cap from Indirizzi group by Comune_ID, Cap having count(*) > 1)";
}

void TestReferenceData::everyRowPointsWhereItShould()
{
    QFETCH(QString, sql);
    // The -1 that number() gives when there is no row would fail here too.
    QCOMPARE(number(m_engine, sql), qint64(0));
}

void TestReferenceData::municipalitiesCarryTheirCodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("expected");
    // Cap, ISTAT code, cadastral code, capital, telephone prefix, region, nation.
    QTest::newRow("a zoned city: its general postcode") << "Torino" << "TO" << "10100|001272|L219|-1|<null>|Piemonte|ITALIA";
    QTest::newRow("Roma") << "Roma" << "RM" << "00100|058091|H501|-1|<null>|Lazio|ITALIA";
    QTest::newRow("one postcode") << "Agliè" << "TO" << "10011|001001|A074|0|<null>|Piemonte|ITALIA";
    QTest::newRow("villages with their postcodes: the first") << "Borgo d'Anaunia" << "TN"
                                                              << "38013|022252|M429|0|<null>|Trentino-Alto Adige|ITALIA";
    QTest::newRow("bilingual: the Italian name") << "Bolzano" << "BZ" << "39100|021008|A952|-1|<null>|Trentino-Alto Adige|ITALIA";
    QTest::newRow("a state") << "Francia" << "EE" << "<null>|<null>|Z110|0|<null>|<null>|FRANCIA";
    QTest::newRow("a state whose source spelled it wrong") << "Stato della Città del Vaticano" << "EE"
                                                           << "<null>|<null>|Z106|0|<null>|<null>|STATO DELLA CITTÀ DEL VATICANO";
    QTest::newRow("a state named as a municipality") << "Palau" << "EE" << "<null>|<null>|Z734|0|<null>|<null>|PALAU";
    // Palau is in Comuni twice, so the province is part of the search; by name alone the query
    // would return both rows.
    QTest::newRow("the municipality of that name") << "Palau" << "SS" << "07020|090054|G258|0|<null>|Sardegna|ITALIA";
    QTest::newRow("ceased, in a province of today") << "Abbadia Sopra Adda" << "CO" << "<null>|<null>|A002|0|<null>|Lombardia|ITALIA";
    // Unlike the row under CO, which still gets Lombardia, a province of the past leaves the
    // region NULL; the nation stays ITALIA.
    QTest::newRow("ceased, in a province of the past") << "Castelnuovo d'Istria" << "FU" << "<null>|<null>|C238|0|<null>|<null>|ITALIA";
}

void TestReferenceData::municipalitiesCarryTheirCodes()
{
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QString, expected);
    // Left joins, because a state has no region and an inner join would lose its row. The columns
    // must stay in the order of the expected text. Passing both values to one arg() call fills
    // them in a single pass, so the name is not searched for place markers.
    const QString sql = QStringLiteral(
        "select Comuni.Cap, COD_ISTAT, CODICE_F, Capoluogo, PrefNaz, regioni.Descrizione, Nazioni.DENOMINAZ "
        "from (Comuni left join regioni on Comuni.Regione_ID = regioni.IDRegione) left join Nazioni on "
        "Comuni.Nazione_ID = Nazioni.IDNazione where Comune = '%1' and Provincia = '%2'")
                            .arg(QString(name).replace(u'\'', QStringLiteral("''")), province);
    // Comparing with a list of one also fails when the name and province find two rows.
    QCOMPARE(rows(m_engine, sql), QStringList{expected});
}

void TestReferenceData::postcodesAsTheEditorsAskForThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one postcode fills Cap at once") << "Agliè" << QStringList{QStringLiteral("10011|")};
    QTest::newRow("a zoned city opens the finder") << "Torino" << range(10121, 10156);
    // Written without the leading zeros, which in C++ would begin an octal number; range() puts
    // them back.
    QTest::newRow("Roma") << "Roma" << range(118, 199);
    QTest::newRow("with an apostrophe") << "Sant'Ambrogio di Torino" << QStringList{QStringLiteral("10057|")};
    QTest::newRow("villages of one municipality") << "Novella" << QStringList{QStringLiteral("38020|"), QStringLiteral("38021|"),
                                                                              QStringLiteral("38028|")};
    QTest::newRow("a state has none") << "Francia" << QStringList{};
}

void TestReferenceData::postcodesAsTheEditorsAskForThem()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    // The editors' query sets no order, so one is appended to make the comparison of lists
    // dependable.
    QCOMPARE(rows(m_engine, postcodesOf(name) + QStringLiteral(" order by Indirizzi.Cap")), expected);
}

void TestReferenceData::findsNamesWithAnApostrophe()
{
    // The apostrophe is doubled by hand here, since this text does not pass through a replace().
    const QStringList found =
        rows(m_engine, QStringLiteral("select Comune from Comuni where Comune like 'Sant''A%' and Soppresso is null"));
    QCOMPARE(found.size(), 55);
    // LIKE ignores case, so the check on each name must do so too.
    for (const QString &name : found)
        QVERIFY2(name.startsWith(QStringLiteral("Sant'A"), Qt::CaseInsensitive), qPrintable(name));
    QVERIFY(found.contains(QStringLiteral("Sant'Agata de' Goti")));
    QVERIFY(found.contains(QStringLiteral("Sant'Ambrogio di Torino")));
}

void TestReferenceData::nationsAreNumberedInTheOrderOfTheirNames()
{
    const QStringList nations = rows(m_engine, QStringLiteral("select IDNazione, DENOMINAZ from Nazioni order by DENOMINAZ"));
    // Keeps the loop below from passing on an empty or nearly empty list.
    QVERIFY(nations.size() > 200);
    for (int i = 0; i < nations.size(); ++i) {
        // Takes everything after the first bar, not just the second field, so the name is compared
        // whole.
        const QString name = nations[i].section(u'|', 1);
        // The ids must run from 1 without gaps: the first name has 1, the second 2. A nation
        // inserted in the middle moves all the later ones.
        QCOMPARE(nations[i].section(u'|', 0, 0).toInt(), i + 1);
        QCOMPARE(name, name.toUpper());
    }
}

// The list orders by name and keeps the order of the ids between equal names,
// so a state named as a municipality comes after it.
void TestReferenceData::statesComeAfterTheItalianMunicipalities()
{
    // Compares the lowest id of a state with the highest of a municipality in force, which proves
    // the order for every pair. Ceased rows are left out because their ids start at 100000.
    QVERIFY(number(m_engine, QStringLiteral("select min(ID) from Comuni where Provincia = 'EE'"))
            > number(m_engine, QStringLiteral("select max(ID) from Comuni where Provincia <> 'EE' and Soppresso is null")));
    // The sort key is equal for both rows, so the result shows how the tie is settled.
    QCOMPARE(rows(m_engine, QStringLiteral("select Provincia from Comuni where Comune = 'Palau' order by Comune")),
             (QStringList{QStringLiteral("SS"), QStringLiteral("EE")}));
}

// The guiless main needs no display. The moc file is included below because the class with
// Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestReferenceData)
#include "tst_referencedata.moc"
