// The yearly numbers: the age at baptism at its boundaries, the rule of the
// register data, the cancelled persons, the families when the archive has them,
// a fixture's numbers computed again by plain SQL, and the indexes the upgrade
// brings.

#include "ArchiveUpgrade.h"
#include "Fixture.h"
#include "SqliteEngine.h"
#include "Statistiche.h"
#include "TestArchive.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Statistiche;

// Makes Eta storable in a QVariant, which is how addColumn and QFETCH carry the expected class
// from the data rows to the test. The macro has to stand at global scope and before the first use,
// hence the fully qualified name.
Q_DECLARE_METATYPE(Statistiche::Eta)

class TestStatistiche : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and also before each data row, so no test sees
    // the rows another one inserted.
    void init();
    // Paired with ageAtBaptism() by its name alone: Qt Test looks for the same name with _data at
    // the end, so both have to be renamed together.
    void ageAtBaptism_data();
    void ageAtBaptism();
    void countsOnlyActsWithTheRegisterData();
    void leavesOutTheCancelled();
    void countsTheFamiliesOnlyWhenTheArchiveHasThem();
    void aFixturesNumbersAsPlainSqlCountsThem();
    void anEarlierArchiveGetsTheIndexesAndTheTable();

private:
    // A person with the given columns; the others empty.
    qint64 person(const QVariantMap &columns);
    qint64 number(const QString &sql);
    QVector<qint64> keys(const QString &sql);
    QStringList columnOf(const QString &sql);

    // Declared before the engine, so on destruction the engine goes first and the archive it has
    // open goes after it.
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
};

namespace {

// The leading space belongs to the value: '2023-04-01' becomes '2023-04-01 00:00:00', the text
// form in which these tests store their dates.
const QString midnight = QStringLiteral(" 00:00:00");

QVariant day(const char *iso)
{
    // The outer QString forces a finished string, because with Qt's string builder switched on the
    // sum would be an expression type that a QVariant does not take.
    return QString(QString::fromLatin1(iso) + midnight);
}

} // namespace

void TestStatistiche::init()
{
    // The engine lets go of the previous test's archive before the next line destroys it.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
}

qint64 TestStatistiche::person(const QVariantMap &columns)
{
    // Both lists start with the surname, so even person({}) gives a valid statement with one
    // column and one mark. A map that has Cognome itself would name the column twice.
    QStringList names{QStringLiteral("Cognome")}, marks{QStringLiteral("?")};
    QVariantList values{QStringLiteral("Persona")};
    // Name, mark and value are added in the same pass, so the nth mark belongs to the nth column
    // whatever order the map iterates in.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    // Column names cannot be bound as parameters and go into the text as they are; the values are
    // bound, so blanks, empty texts and nulls reach the table unchanged.
    m_engine.execute(QStringLiteral("insert into Fedeli (%1) values (%2)").arg(names.join(u','), marks.join(u',')), values);
    return m_engine.lastInsertId();
}

qint64 TestStatistiche::number(const QString &sql)
{
    auto rows = m_engine.query(sql);
    // A count is never negative, so -1 makes a comparison fail clearly when the statement gives no
    // row.
    return rows->next() ? rows->integer(0) : -1;
}

QVector<qint64> TestStatistiche::keys(const QString &sql)
{
    // The keys keep the order of the statement. A caller that compares them with the list of a
    // cell has to ask for the order itself.
    QVector<qint64> found;
    auto rows = m_engine.query(sql);
    while (rows->next())
        found << rows->integer(0);
    return found;
}

QStringList TestStatistiche::columnOf(const QString &sql)
{
    QStringList found;
    auto rows = m_engine.query(sql);
    while (rows->next())
        found << rows->text(0);
    return found;
}

// The classes follow completed birthdays, not days: below 1, from 1 to below 7, from 7 on, and
// NonNota when no age can be told. The rows sit on both sides of each limit.
void TestStatistiche::ageAtBaptism_data()
{
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<QDate>("battesimo");
    QTest::addColumn<Eta>("eta");
    const auto d = [](int y, int m, int dd) { return QDate(y, m, dd); };
    QTest::newRow("the day of birth") << d(2022, 5, 1) << d(2022, 5, 1) << Eta::MenoDiUnAnno;
    QTest::newRow("364 days") << d(2021, 3, 10) << d(2022, 3, 9) << Eta::MenoDiUnAnno;
    // 2020 is a leap year, so 365 days pass and the first birthday, 1 January 2021, is still a day
    // away. Counting 365 days as a year would put this child in the wrong class.
    QTest::newRow("365 days over a 29 February") << d(2020, 1, 1) << d(2020, 12, 31) << Eta::MenoDiUnAnno;
    QTest::newRow("exactly 1 year") << d(2021, 3, 10) << d(2022, 3, 10) << Eta::DaUnoASette;
    QTest::newRow("exactly 1 year over a 29 February") << d(2019, 3, 10) << d(2020, 3, 10) << Eta::DaUnoASette;
    QTest::newRow("a day short of 7 years") << d(2015, 5, 20) << d(2022, 5, 19) << Eta::DaUnoASette;
    QTest::newRow("exactly 7 years") << d(2015, 5, 20) << d(2022, 5, 20) << Eta::SetteEOltre;
    QTest::newRow("40 years") << d(1980, 1, 1) << d(2020, 6, 1) << Eta::SetteEOltre;
    // Someone born on 29 February completes a year on 1 March when the year has no such day.
    // QDate::addYears would give 28 February 2021 and so one year too early, which this row and
    // the next tell apart.
    QTest::newRow("born 29 Feb, 28 Feb of the next year") << d(2020, 2, 29) << d(2021, 2, 28) << Eta::MenoDiUnAnno;
    QTest::newRow("born 29 Feb, 1 March of the next year") << d(2020, 2, 29) << d(2021, 3, 1) << Eta::DaUnoASette;
    QTest::newRow("born 29 Feb, 28 Feb 7 years on") << d(2016, 2, 29) << d(2023, 2, 28) << Eta::DaUnoASette;
    QTest::newRow("born 29 Feb, 1 March 7 years on") << d(2016, 2, 29) << d(2023, 3, 1) << Eta::SetteEOltre;
    QTest::newRow("born 29 Feb, 29 Feb 8 years on") << d(2016, 2, 29) << d(2024, 2, 29) << Eta::SetteEOltre;
    // The birthday, 28 February 2024, passed the day before, so the year is complete; in the next
    // row the birthday is 1 March and the same baptism day comes one day short of it.
    QTest::newRow("born 28 Feb, baptised 29 Feb a year on") << d(2023, 2, 28) << d(2024, 2, 29) << Eta::DaUnoASette;
    QTest::newRow("born 1 March, baptised 29 Feb") << d(2023, 3, 1) << d(2024, 2, 29) << Eta::MenoDiUnAnno;
    // A null QDate stands for a missing birth date. A birth after the baptism falls in the same
    // class, instead of giving a negative age that would count as below one year.
    QTest::newRow("no birth date") << QDate() << d(2022, 5, 1) << Eta::NonNota;
    QTest::newRow("born after the baptism") << d(2022, 5, 2) << d(2022, 5, 1) << Eta::NonNota;
}

void TestStatistiche::ageAtBaptism()
{
    QFETCH(QDate, nascita);
    QFETCH(QDate, battesimo);
    QFETCH(Eta, eta);
    QCOMPARE(etaAlBattesimo(nascita, battesimo), eta);
}

// Volume or number makes an act this parish's; blanks alone do not; an act
// without a date has no year; each left out is told, and what it left out
// opens on the person.
void TestStatistiche::countsOnlyActsWithTheRegisterData()
{
    const QVariant y2023 = day("2023-04-01");
    const qint64 volume = person({{"DataNascita", day("2023-01-01")}, {"Batt_DataBattesimo", y2023}, {"Batt_Vol", "3"}});
    const qint64 onlyNumber = person({{"DataNascita", day("2010-01-01")}, {"Batt_DataBattesimo", y2023}, {"Batt_Num", "12"}});
    const qint64 elsewhere = person({{"Batt_DataBattesimo", y2023}, {"Batt_Parrocchia", "San Rocco"}});
    // Two spaces in one column and an empty text in the other: neither makes register data, so
    // this act ends in the same list as the one with nothing but a parish.
    const qint64 blanks = person({{"Batt_DataBattesimo", y2023}, {"Batt_Vol", "  "}, {"Batt_Num", ""}});
    // Has all the register data but no date, so it can belong to no year and is reported whatever
    // range is asked for.
    const qint64 undated = person({{"Batt_Vol", "3"}, {"Batt_Num", "40"}, {"Batt_Pag", "7"}});
    // 31 December 2022 and, two lines below, 1 January 2024 are the days just outside the year,
    // while noBirth on 31 December 2023 is the last day inside it.
    const qint64 otherYear = person({{"Batt_DataBattesimo", day("2022-12-31")}, {"Batt_Vol", "2"}});
    const qint64 noBirth = person({{"Batt_DataBattesimo", day("2023-12-31")}, {"Batt_Num", "1"}});
    person({{"Batt_DataBattesimo", day("2024-01-01")}, {"Batt_Vol", "4"}});
    // The time of day shows that a death is placed in its year by the date, not by a match with
    // midnight.
    const qint64 dead = person({{"Morte_DataOra", QStringLiteral("2023-06-02 14:30:00")}, {"Morte_Num", "8"}});
    const qint64 deathUndated = person({{"Morte_Vol", "1"}});
    const qint64 confirmed = person({{"Cresima_Data", y2023}, {"Cresima_Pag", "5"}});

    // Both years are included in the range, so the same year twice gives one row.
    const Risultato r = conta(m_engine, 2023, 2023);
    QCOMPARE(r.anni.size(), 1);
    const Anno &y = r.anni[0];
    QCOMPARE(y.anno, 2023);
    // The keys come in ascending order, here the order of insertion; the comparison is of lists,
    // so the order counts too.
    QCOMPARE(y.cella(Colonna::Battesimi).fedeli, (QVector<qint64>{volume, onlyNumber, noBirth}));
    QCOMPARE(y.cella(Colonna::Battesimi).numero, 3);
    QCOMPARE(y.cella(Colonna::BattesimiMenoDiUnAnno).fedeli, QVector<qint64>{volume});
    QCOMPARE(y.cella(Colonna::BattesimiSetteEOltre).fedeli, QVector<qint64>{onlyNumber});
    QCOMPARE(y.cella(Colonna::BattesimiDaUnoASette).numero, 0);
    // This person is in the total but in no age class, which makes the sum come out: 1 below one
    // year, 0 from one to seven, 1 from seven on and 1 without age are the 3 baptisms.
    QCOMPARE(r.battesimiSenzaEta.fedeli, QVector<qint64>{noBirth});
    QCOMPARE(r.escluso(Atto::Battesimo).senzaRegistro.fedeli, (QVector<qint64>{elsewhere, blanks}));
    QCOMPARE(r.escluso(Atto::Battesimo).senzaData.fedeli, QVector<qint64>{undated});
    QCOMPARE(y.cella(Colonna::Defunti).fedeli, QVector<qint64>{dead});
    QCOMPARE(r.escluso(Atto::Morte).senzaData.fedeli, QVector<qint64>{deathUndated});
    // A page alone is no register data: the confirmation is not this parish's.
    QCOMPARE(y.cella(Colonna::Cresime).numero, 0);
    QCOMPARE(r.escluso(Atto::Cresima).senzaRegistro.fedeli, QVector<qint64>{confirmed});
    // Only what was left out is told: communions and marriages have nothing to report here and
    // give no line. The order of the lines is part of the comparison.
    QCOMPARE(note(r), (QStringList{QStringLiteral("1 battesimi senza data non contati"),
                                   QStringLiteral("2 battesimi senza dati di registro non contati"),
                                   QStringLiteral("1 cresime senza dati di registro non contate"),
                                   QStringLiteral("1 defunti senza data non contati"),
                                   QStringLiteral("1 battesimi senza data di nascita valida: contati nel totale, in "
                                                  "nessuna età")}));
    // The persons: all but the two whose death is recorded.
    QCOMPARE(r.persone.numero, 9);
    // Eleven persons were inserted and two of them have a death, which leaves the nine. The second
    // has only a volume and no date, and that is enough to take a person out of the living.
    QVERIFY(!r.persone.fedeli.contains(dead) && !r.persone.fedeli.contains(deathUndated));
    QVERIFY(r.persone.fedeli.contains(otherYear));
    QCOMPARE(filtroFedeli({volume, noBirth}), QStringLiteral("Id = %1 or Id = %2").arg(volume).arg(noBirth));
    // An empty list still has to give a condition that matches nobody; an empty text would be no
    // filter at all and would show everyone.
    QCOMPARE(filtroFedeli({}), QStringLiteral("Id = 0"));
}

void TestStatistiche::leavesOutTheCancelled()
{
    const QVariant y = day("2021-09-12");
    const qint64 kept = person({{"Batt_DataBattesimo", y}, {"Batt_Vol", "1"}, {"Comun_Data", y}, {"Comun_Num", "2"}});
    // The same acts as the person above, differing only in the cancelled flag, which is stored as
    // -1 and not as 1.
    const qint64 cancelled =
        person({{"Annullato", -1}, {"Batt_DataBattesimo", y}, {"Batt_Vol", "1"}, {"Comun_Data", y}, {"Comun_Num", "2"}});
    // Without the flag this undated baptism with a volume would be reported as left out; the zero
    // compared further down shows that the cancelled are not even told about.
    person({{"Annullato", -1}, {"Batt_Vol", "5"}});
    const qint64 other = person({{"Sesso", "F"}});
    const qint64 otherCancelled = person({{"Annullato", -1}, {"Sesso", "F"}});
    // Sets a volume and no number, so the text passed alone decides whether the marriage has
    // register data.
    const auto marry = [this, y](qint64 a, qint64 b, const char *vol) {
        m_engine.execute(QStringLiteral("insert into FedeliMatrimoni (Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Vol) "
                                        "values (?, ?, ?, ?)"),
                         {a, b, y, QString::fromLatin1(vol)});
    };
    marry(kept, other, "1");               // counted, both spouses
    marry(cancelled, other, "1");          // counted, one spouse
    marry(cancelled, otherCancelled, "1"); // left out: nobody to count
    marry(cancelled, 99999, "1");          // left out: the second is missing
    marry(kept, other, "");                // without register data

    const Risultato r = conta(m_engine, 2021, 2021);
    const Anno &row = r.anni[0];
    QCOMPARE(row.cella(Colonna::Battesimi).fedeli, QVector<qint64>{kept});
    QCOMPARE(row.cella(Colonna::PrimeComunioni).fedeli, QVector<qint64>{kept});
    QCOMPARE(r.escluso(Atto::Battesimo).senzaData.numero, 0);
    // The number counts marriages and the list holds persons. The two counted marriages name kept
    // and other, then other again, and other appears once; the cancelled spouse is not listed.
    QCOMPARE(row.cella(Colonna::Matrimoni).numero, 2);
    QCOMPARE(row.cella(Colonna::Matrimoni).fedeli, (QVector<qint64>{kept, other}));
    QCOMPARE(r.escluso(Atto::Matrimonio).senzaRegistro.numero, 1);
    QCOMPARE(r.persone.fedeli, (QVector<qint64>{kept, other}));
    QCOMPARE(r.totale.cella(Colonna::Matrimoni).numero, 2);
}

void TestStatistiche::countsTheFamiliesOnlyWhenTheArchiveHasThem()
{
    // All three are needed below: a live member, a live person in a cancelled family, and a
    // cancelled member of a live family.
    const qint64 a = person({}), b = person({}), c = person({{"Annullato", -1}});
    // Takes the tables away if the fixture has them, so that the counting is first tried on an
    // archive without families: it must still run and leave the value unset.
    m_engine.execute(QStringLiteral("drop table if exists FamiglieComponenti"));
    m_engine.execute(QStringLiteral("drop table if exists Famiglie"));
    QVERIFY(!conta(m_engine, 2020, 2020).famiglie);

    // The families get the keys 1, 2 and 3 in this order, and the insert below relies on 1 being
    // Rossi and 2 being Bianchi.
    runStatements(m_engine, {QStringLiteral("CREATE TABLE Famiglie (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nominativo TEXT, "
                                            "Annullato BOOLEAN NOT NULL DEFAULT 0)"),
                             QStringLiteral("CREATE TABLE FamiglieComponenti (Id INTEGER PRIMARY KEY AUTOINCREMENT, Famiglia_id "
                                            "INTEGER NOT NULL, Fedele_id INTEGER NOT NULL, Ruolo_id INTEGER, Ordine INTEGER)"),
                             QStringLiteral("insert into Famiglie (Nominativo) values ('Rossi')"),
                             QStringLiteral("insert into Famiglie (Nominativo, Annullato) values ('Bianchi', -1)"),
                             QStringLiteral("insert into Famiglie (Nominativo) values ('Verdi')")});
    m_engine.execute(QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id) values (1, ?), (1, ?), (2, ?)"),
                     {a, c, b});
    const Risultato r = conta(m_engine, 2020, 2020);
    QVERIFY(r.famiglie);
    // Rossi and Verdi count, Verdi even without members, and the cancelled Bianchi does not. Of
    // the members only a remains: c is cancelled, and b belongs only to the cancelled family.
    QCOMPARE(r.famiglie->numero, 2);
    QCOMPARE(r.famiglie->fedeli, QVector<qint64>{a});
}

// A few hundred persons with random acts over five years, counted again here
// by SQL written apart from the counting: ages from the texts of the dates.
void TestStatistiche::aFixturesNumbersAsPlainSqlCountsThem()
{
    // A fixed seed gives the same persons on every run, so a failure can be repeated. The order of
    // the draws is part of the fixture: one more draw changes all that follow.
    QRandomGenerator random(20261218);
    const auto date = [&random](int from, int to) -> QVariant {
        // About one date in eight is missing, which feeds the lists of undated acts and of unknown
        // ages.
        if (random.bounded(8) == 0)
            return {};
        const QDate first(from, 1, 1);
        // bounded() excludes its upper limit, so the 1 added lets 31 December of the last year be
        // drawn as well.
        return QString(first.addDays(random.bounded(first.daysTo(QDate(to, 12, 31)) + 1)).toString(Qt::ISODate) + midnight);
    };
    const auto reg = [&random]() -> QVariant {
        // One in five is null, one in five a single blank, the others a number from 1 to 29. An
        // act lacks register data when both its columns come out empty, 2/5 times 2/5, about one
        // in six.
        switch (random.bounded(5)) {
        case 0: return {};
        case 1: return QStringLiteral(" ");
        default: return QString::number(random.bounded(1, 30));
        }
    };
    for (int i = 0; i < 400; ++i) {
        // Births run to 2023 and acts start in 2019, so some persons are born after their baptism.
        // One in ten is cancelled.
        QVariantMap p{{"DataNascita", date(2000, 2023)}, {"Annullato", random.bounded(10) == 0 ? -1 : 0}};
        // Each row holds the date, volume and number columns of one act, in the order the loop
        // below reads them.
        const char *prefixes[][3] = {{"Batt_DataBattesimo", "Batt_Vol", "Batt_Num"},
                                     {"Comun_Data", "Comun_Vol", "Comun_Num"},
                                     {"Cresima_Data", "Cresima_Vol", "Cresima_Num"},
                                     {"Morte_DataOra", "Morte_Vol", "Morte_Num"}};
        for (const auto &cols : prefixes) {
            p.insert(cols[0], date(2019, 2025));
            p.insert(cols[1], reg());
            p.insert(cols[2], reg());
        }
        person(p);
    }
    // The spouses are drawn from 1 to 400, the upper limit being excluded. Nothing prevents the
    // same person twice, or two cancelled spouses, and the SQL below has to treat those as the
    // counting does.
    for (int i = 0; i < 120; ++i)
        m_engine.execute(QStringLiteral("insert into FedeliMatrimoni (Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Vol, "
                                        "Matr_Num) values (?, ?, ?, ?, ?)"),
                         {random.bounded(1, 401), random.bounded(1, 401), date(2019, 2025), reg(), reg()});

    // The acts lie between 2019 and 2025, so a year on each side is outside the range and must not
    // reach the result.
    const Risultato r = conta(m_engine, 2020, 2024);
    QCOMPARE(r.anni.size(), 5);
    // coalesce turns null into an empty text. Without it the test would be null for a null column,
    // and the negated form used further down would lose those rows instead of counting them.
    const QString reg2 = QStringLiteral("(trim(coalesce(%1_Vol, '')) <> '' or trim(coalesce(%1_Num, '')) <> '')");
    // The difference of the years, less 1 when the month and day of the baptism come before those
    // of the birth, as SQLite gives 1 for a true comparison. Born 2015-05-20 and baptised
    // 2022-05-19: 7 - 1 = 6. Born on 29 February, '02-28' is still before the birthday.
    const QString ageYears =
        QStringLiteral("(cast(substr(Batt_DataBattesimo, 1, 4) as integer) - cast(substr(DataNascita, 1, 4) as integer) "
                       "- (substr(Batt_DataBattesimo, 6, 5) < substr(DataNascita, 6, 5)))");
    const auto ofYear = [](const char *column, int year) {
        return QStringLiteral("substr(%1, 1, 4) = '%2'").arg(QLatin1String(column)).arg(year);
    };
    int anyCounted = 0;
    for (const Anno &row : r.anni) {
        const QString live = QStringLiteral("select Id from Fedeli where Annullato = 0 and ");
        const QString baptised = live + ofYear("Batt_DataBattesimo", row.anno) + " and " + reg2.arg("Batt");
        // Texts of the form year-month-day compare in date order, so no conversion is needed. The
        // same day passes, a later birth does not, and such a baptism stays in the total without
        // an age.
        const QString born = QStringLiteral(" and DataNascita is not null and DataNascita <= Batt_DataBattesimo and ");
        // The columns that count one act per person. Marriages are compared apart, since their
        // number is of marriages and not of persons.
        const QMap<Colonna, QString> expected{
            {Colonna::Battesimi, baptised},
            {Colonna::BattesimiMenoDiUnAnno, baptised + born + ageYears + " < 1"},
            {Colonna::BattesimiDaUnoASette, baptised + born + ageYears + " between 1 and 6"},
            {Colonna::BattesimiSetteEOltre, baptised + born + ageYears + " >= 7"},
            {Colonna::PrimeComunioni, live + ofYear("Comun_Data", row.anno) + " and " + reg2.arg("Comun")},
            {Colonna::Cresime, live + ofYear("Cresima_Data", row.anno) + " and " + reg2.arg("Cresima")},
            {Colonna::Defunti, live + ofYear("Morte_DataOra", row.anno) + " and " + reg2.arg("Morte")},
        };
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // The cell lists its persons by ascending key, so the SQL must ask for that order or
            // equal sets would compare as different.
            const QVector<qint64> want = keys(it.value() + QStringLiteral(" order by Id"));
            QCOMPARE(row.cella(it.key()).fedeli, want);
            QCOMPARE(row.cella(it.key()).numero, want.size());
            anyCounted += want.size();
        }
        // Two exists tests instead of a join: a marriage with two live spouses is counted once,
        // and one with a single live spouse is counted too.
        const QString married = QStringLiteral(
            "select count(*) from FedeliMatrimoni where %1 and %2 and (exists (select 1 from Fedeli where Id = Coniuge1_id "
            "and Annullato = 0) or exists (select 1 from Fedeli where Id = Coniuge2_id and Annullato = 0))");
        QCOMPARE(row.cella(Colonna::Matrimoni).numero, number(married.arg(ofYear("Matr_Data", row.anno), reg2.arg("Matr"))));
    }
    // Guards against a fixture so thin that the comparisons above hold only because both sides are
    // empty.
    QVERIFY(anyCounted > 100);
    QCOMPARE(r.escluso(Atto::Cresima).senzaData.numero,
             number("select count(*) from Fedeli where Annullato = 0 and Cresima_Data is null and " + reg2.arg("Cresima")));
    // Acts without register data are told only for the years asked. The upper limit is the first
    // day of 2025, excluded, so a time on 31 December 2024 would still be inside.
    QCOMPARE(
        r.escluso(Atto::PrimaComunione).senzaRegistro.numero,
        number("select count(*) from Fedeli where Annullato = 0 and Comun_Data >= '2020-01-01' and Comun_Data < '2025-01-01' "
               "and not "
               + reg2.arg("Comun")));
    // A person is living when the death has neither a date nor register data; a volume or number
    // that is only blank does not make someone dead.
    QCOMPARE(r.persone.numero,
             number("select count(*) from Fedeli where Annullato = 0 and Morte_DataOra is null and not " + reg2.arg("Morte")));
    int baptisms = 0;
    for (const Anno &row : r.anni)
        baptisms += row.cella(Colonna::Battesimi).numero;
    QCOMPARE(r.totale.cella(Colonna::Battesimi).numero, baptisms);
}

void TestStatistiche::anEarlierArchiveGetsTheIndexesAndTheTable()
{
    const QString ours = QStringLiteral("select count(*) from sqlite_master where type = 'index' and name in "
                                        "('Fedeli_DataBattesimo', 'Fedeli_DataComunione', 'Fedeli_DataCresima', "
                                        "'Fedeli_DataMorte')");
    // A new archive already has the four indexes, so the upgrade on the next line finds nothing to
    // do and returns an empty list.
    QCOMPARE(number(ours), 4);
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{});
    for (const char *name : {"Fedeli_DataBattesimo", "Fedeli_DataComunione", "Fedeli_DataCresima", "Fedeli_DataMorte"})
        m_engine.execute(QStringLiteral("drop index ") + QLatin1String(name));
    // The upgrade returns a text for each step that did something. Four missing indexes are one
    // step, hence one entry.
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()),
             QStringList{QStringLiteral("gli indici delle statistiche")});
    QCOMPARE(number(ours), 4);
    // The table of the printed page, brought by a step of its own, as the
    // delivered archive has it.
    const QString table = QStringLiteral("select sql from sqlite_master where tbl_name = 'TempStatistiche' order by name");
    const QStringList delivered = columnOf(table);
    QCOMPARE(delivered.size(), 2);
    m_engine.execute(QStringLiteral("drop table TempStatistiche"));
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()),
             QStringList{QStringLiteral("la stampa delle statistiche")});
    // The texts of the statements are compared, so the step must create the table word for word as
    // the delivered archive has it.
    QCOMPARE(columnOf(table), delivered);
    // Half of them left by hand: the step still brings the rest.
    m_engine.execute(QStringLiteral("drop index Fedeli_DataMorte"));
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()).size(), 1);
    QCOMPARE(number(ours), 4);
    // The counting of a year reads the index of its dates.
    auto plan = m_engine.query(QStringLiteral("explain query plan select Id from Fedeli where Batt_DataBattesimo >= "
                                              "'2020-01-01' and Batt_DataBattesimo < '2021-01-01'"));
    QString steps;
    // Column 3 of SQLite's query plan is the readable detail, where the name of the index in use
    // appears.
    while (plan->next())
        steps += plan->text(3);
    // The range in the query leaves the column bare, which lets the index serve it; the plan is
    // printed if the name is not in it.
    QVERIFY2(steps.contains(QLatin1String("Fedeli_DataBattesimo")), qPrintable(steps));
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included after it because
// the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
