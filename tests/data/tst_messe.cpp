// The Mass register's statements on the file and on a PostgreSQL server: the
// list and its searches, its total, the Masses a year old, the calendar's
// entries, the rows of the three documents and a Mass read for its checks.

#include "MesseRegole.h"
#include "MesseSql.h"
#include "SqlError.h"
#include "Tform_DB.h"
#include "TwoEngines.h"

#include <QtTest>

namespace {

// Today, as the tests' clock gives it.
const QDate oggi(2026, 12, 18);

// Two priests; a person whose name is now other than the one the Mass copied;
// five Masses: (1) asked a year ago today, at a time of day, not celebrated;
// (2) asked the day after, planned; (3) a collective Mass with two further
// offerings, one of them asked over a year ago; (4) celebrated; (5) handed to
// the Ordinary.
const char *const fixture[] = {
    "insert into Clero (Id, Nominativo, Vescovo) values (901, 'Don Rocco', false)",
    "insert into Clero (Id, Nominativo, Vescovo) values (902, 'Don Ugo', false)",
    "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Annullato) values (1, 'Rossi', 'Mario', 'ROSSI MARIO', "
    "false)",
    "insert into Messe (Id, DataRichiesta, Offerente_id, Offerente, Intenzione, OffertaCentesimi, Celebrata, Collettiva, "
    "Consenso) values (1, #12/18/2025 17.45.00#, 1, 'Rossi M.', 'def. Giuseppe D''Agostino', 1000, false, false, false)",
    "insert into Messe (Id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi, DataPrevista, Celebrante_id, Celebrante, "
    "Celebrata, Collettiva, Consenso) values (2, #12/19/2025#, 'Anna Bianchi', 'per la famiglia', 1050, #12/20/2026 10.30.00#, "
    "901, 'Don Rocco', false, false, false)",
    "insert into Messe (Id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi, DataPrevista, Celebrante_id, Celebrante, "
    "Celebrata, Collettiva, Consenso) values (3, #12/1/2026#, 'Parrocchiani', 'def. famiglia Neri', 500, "
    "#12/21/2026 18.00.00#, 902, 'Don Ugo Bassi', false, true, true)",
    "insert into MesseOfferte (Messa_id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi, Consenso) values "
    "(3, #12/10/2025#, 'Luigi Verdi', 'def. Carla Verdi', 700, true)",
    "insert into MesseOfferte (Messa_id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi, Consenso) values "
    "(3, #12/2/2026#, 'Maria Gialli', 'in ringraziamento', 300, true)",
    "insert into Messe (Id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi, DataPrevista, Celebrante_id, Celebrante, "
    "Celebrata, DataCelebrazione, Collettiva, Consenso) values (4, #11/1/2025#, 'Pia Neri', 'def. Pietro', 1000, "
    "#11/3/2025 8.00.00#, 901, 'Don Rocco', true, #11/3/2025#, false, false)",
    "insert into Messe (Id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi, Celebrata, Collettiva, Consenso, "
    "DataConsegnaOrdinario) values (5, #10/1/2025#, 'Ada Blu', 'def. Lucia', 1000, false, false, false, #12/10/2026#)",
};

using Ricerca = MesseSql::Ricerca;

// Lets a data row state only the fields it searches by. The parameter is a plain function pointer,
// so the lambdas passed here can't capture anything.
Ricerca search(void (*set)(Ricerca &))
{
    // A default search sets no condition: used as it is, it lists all five Masses.
    Ricerca r;
    set(r);
    return r;
}

} // namespace

// Needed for a test column to hold a Ricerca in a QVariant; the macro has to stand at global
// scope.
Q_DECLARE_METATYPE(Ricerca)

class TestMesse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows added by initTestCase_data are global in Qt Test: each test below runs once for each of
    // them, multiplied by its own data rows if it has any.
    void initTestCase_data();
    void initTestCase();
    // Qt Test calls it before each test and each data row, so what a test inserts, updates or
    // deletes is gone by the next one.
    void init();

    void theListSearches_data();
    void theListSearches();
    void theListShowsWhatIsToCelebrateAndToHand();
    void theTotalOfTheListsRows();
    void aYearOldOnEitherEngineAsTheRuleSays_data();
    void aYearOldOnEitherEngineAsTheRuleSays();
    void thePlannedMassesAsCalendarEntries();
    void theRegisterWithItsTotals();
    void theWeeksIntentions();
    void theMassesToHandToTheOrdinary();
    void aMassReadForItsChecks();

private:
    void openArchive();
    // With no columns named it returns them all, so a comparison made that way also fixes how many
    // the statement gives and their order.
    QStringList rows(const QString &sql, const QStringList &columns = {});

    // Declared before m_db, so it is destroyed after it: the database object goes before the
    // engines that supplied its archive.
    TwoEngines m_engines;
    std::unique_ptr<Tform_DB> m_db;
};

void TestMesse::initTestCase_data()
{
    TwoEngines::addRows();
}

void TestMesse::initTestCase()
{
    // When this fails Qt Test runs none of the other tests, and the engines' own message is
    // reported.
    QVERIFY2(m_engines.prepare(), qPrintable(m_engines.error()));
}

void TestMesse::init()
{
    openArchive();
}

// The fixture on a fresh copy of the delivered archive.
void TestMesse::openArchive()
{
    // The assignment destroys the previous Tform_DB, if there is one, before the next fresh
    // archive is asked for.
    m_db = std::make_unique<Tform_DB>(QStringLiteral("PC"));
    m_db->Connessione.open(m_engines.freshArchive(), Engine::Mode::ReadWrite);
    // The order matters: priests, the person and the Masses go in before the rows that name their
    // keys, and Mass 3 before its further offerings.
    for (const char *sql : fixture)
        m_db->Connessione.execute(QString::fromUtf8(sql));
}

// The rows, the columns named (all when none) joined by '|', a null as '-'.
QStringList TestMesse::rows(const QString &sql, const QStringList &columns)
{
    QStringList out;
    auto cursor = m_db->Connessione.query(sql);
    // Column indexes in the order of output: that of the names asked for, not that of the
    // statement.
    QVector<int> wanted;
    for (int c = 0; c < cursor->columnCount(); ++c) {
        if (columns.isEmpty())
            wanted << c;
    }
    for (const QString &name : columns) {
        int found = -1;
        for (int c = 0; c < cursor->columnCount(); ++c) {
            // The case is ignored, so a name matches however the statement or the engine spells
            // it.
            if (cursor->column(c).name.compare(name, Qt::CaseInsensitive) == 0)
                found = c;
        }
        // A column that isn't there is a mistake in the test or a renamed column, so the whole
        // program stops rather than compare rows with a value missing.
        if (found < 0)
            qFatal("no column %s", qPrintable(name));
        wanted << found;
    }
    // The cursor starts before the first row, so next() comes before any read; no rows give an
    // empty list.
    while (cursor->next()) {
        QStringList values;
        for (int c : wanted)
            values << (cursor->kind(c) == ValueKind::Null ? QStringLiteral("-") : cursor->text(c));
        out << values.join(u'|');
    }
    return out;
}

void TestMesse::theListSearches_data()
{
    QTest::addColumn<Ricerca>("ricerca");
    QTest::addColumn<QStringList>("ids");
    // The order follows the Mass's own date: Mass 3 leads with 1 December 2026, although one of
    // its offerings was asked on 10 December 2025.
    QTest::newRow("everything, newest asked first") << Ricerca{} << QStringList{"3", "2", "1", "4", "5"};
    // The apostrophe must reach the statement as part of the text, not as the end of it, and the
    // case is ignored.
    QTest::newRow("intention, apostrophe and case")
        << search([](Ricerca &r) { r.intenzione = QStringLiteral("d'AGOSTINO"); }) << QStringList{"1"};
    // The text is only in MesseOfferte; the search still returns the Mass it belongs to, once.
    QTest::newRow("intention of a further offering")
        << search([](Ricerca &r) { r.intenzione = QStringLiteral("carla"); }) << QStringList{"3"};
    // The asterisk stands for any text between the two parts. Mass 4 is left out although its
    // offerer is a Neri, because only intentions are searched.
    QTest::newRow("intention with a wild card")
        << search([](Ricerca &r) { r.intenzione = QStringLiteral("def.*Neri"); }) << QStringList{"3"};
    // The Mass copied 'Rossi M.'; the match comes from the name in Fedeli, reached through
    // Offerente_id.
    QTest::newRow("offerer, by the person's name now")
        << search([](Ricerca &r) { r.offerente = QStringLiteral("rossi mario"); }) << QStringList{"1"};
    QTest::newRow("offerer of a further offering")
        << search([](Ricerca &r) { r.offerente = QStringLiteral("gialli"); }) << QStringList{"3"};
    QTest::newRow("celebrant by name") << search([](Ricerca &r) { r.celebrante = QStringLiteral("rocco"); })
                                       << QStringList{"2", "4"};
    QTest::newRow("celebrant by key") << search([](Ricerca &r) { r.celebranteId = 902; }) << QStringList{"3"};
    // Mass 1 was asked at 17:45 on the first day and Mass 2 on the last. Mass 3 stays out: its own
    // date counts, and its older offering falls before the range.
    QTest::newRow("days asked, both included") << search([](Ricerca &r) {
        r.dal = QDate(2025, 12, 18);
        r.al = QDate(2025, 12, 19);
    }) << QStringList{"2", "1"};
    // Without an end the range is open. Mass 2, planned for the 20th, falls before it, and Masses
    // with no planned date don't match.
    QTest::newRow("days planned") << search([](Ricerca &r) {
        r.data = Ricerca::Data::Prevista;
        r.dal = QDate(2026, 12, 21);
    }) << QStringList{"3"};
    // Mass 5 isn't celebrated either, but having been handed to the Ordinary it no longer waits
    // for a celebration.
    QTest::newRow("not yet celebrated") << search([](Ricerca &r) { r.soloDaCelebrare = true; }) << QStringList{"3", "2", "1"};
    // Mass 1 reaches its year today and Mass 3 through its offering of 10 December 2025. Mass 2 is
    // one day short, 4 is celebrated and 5 already handed over.
    QTest::newRow("a year old and not celebrated")
        << search([](Ricerca &r) { r.soloDaConsegnare = true; }) << QStringList{"3", "1"};
    // Conditions add up: of the two Masses the first one finds, the second keeps only Mass 1.
    QTest::newRow("two conditions") << search([](Ricerca &r) {
        r.soloDaConsegnare = true;
        r.intenzione = QStringLiteral("giuseppe");
    }) << QStringList{"1"};
    // No offerer has an apostrophe, so the right result is an empty list and not a failed
    // statement.
    QTest::newRow("an apostrophe alone") << search([](Ricerca &r) { r.offerente = QStringLiteral("'"); }) << QStringList{};
}

void TestMesse::theListSearches()
{
    QFETCH(Ricerca, ricerca);
    QFETCH(QStringList, ids);
    // The day is passed in, not read from the clock, so the result is the same whenever the tests
    // run.
    QCOMPARE(rows(MesseSql::elencoSql(ricerca, oggi), {QStringLiteral("Id")}), ids);
}

void TestMesse::theListShowsWhatIsToCelebrateAndToHand()
{
    // Mass 3 shows the sum of its offerings, 500 + 700 + 300 = 1500, and the priest's present name
    // instead of the copied 'Don Ugo Bassi'. On both engines true must read as -1 and false as 0.
    QCOMPARE(
        rows(MesseSql::elencoSql({}, oggi),
             {"Id", "Offerente", "Intenzione", "OffertaCentesimi", "Celebrante", "DaCelebrare", "DaConsegnare"}),
        (QStringList{"3|Parrocchiani|def. famiglia Neri|1500|Don Ugo|-1|-1", "2|Anna Bianchi|per la famiglia|1050|Don Rocco|-1|0",
                     "1|ROSSI MARIO|def. Giuseppe D'Agostino|1000|-|-1|-1", "4|Pia Neri|def. Pietro|1000|Don Rocco|0|0",
                     "5|Ada Blu|def. Lucia|1000|-|0|0"}));
    // The day before, the first Mass is not a year old yet; the collective one
    // is, by its oldest offering.
    QCOMPARE(rows(MesseSql::elencoSql({}, oggi.addDays(-1)), {"Id", "DaConsegnare"}),
             (QStringList{"3|-1", "2|0", "1|0", "4|0", "5|0"}));
}

void TestMesse::theTotalOfTheListsRows()
{
    // 1500 + 1050 + 1000 + 1000 + 1000 = 5550: five Masses are counted, not seven offerings.
    QCOMPARE(rows(MesseSql::totaleSql({}, oggi), {"Messe", "TotaleCentesimi"}), QStringList{"5|5550"});
    // The total takes the same search as the list: Masses 3 and 1, 1500 + 1000.
    QCOMPARE(rows(MesseSql::totaleSql(search([](Ricerca &r) { r.soloDaConsegnare = true; }), oggi)), QStringList{"2|2500"});
    // A search that finds nothing must still give one row of zeros; a bare SQL sum would give
    // null, shown here as '-'.
    QCOMPARE(rows(MesseSql::totaleSql(search([](Ricerca &r) { r.intenzione = QStringLiteral("nessuna"); }), oggi)),
             QStringList{"0|0"});
    // A Mass without an offering counts, for nothing.
    m_db->Connessione.execute(QStringLiteral("insert into Messe (Intenzione, Celebrata, Collettiva, Consenso) values "
                                             "('pro populo', false, false, false)"));
    QCOMPARE(rows(MesseSql::totaleSql({}, oggi)), QStringList{"6|5550"});
}

void TestMesse::aYearOldOnEitherEngineAsTheRuleSays_data()
{
    // There is no column for the expected result: the rule in MesseRegole supplies it, and the
    // rows only choose the dates where SQL and C++ could part ways.
    QTest::addColumn<QDateTime>("asked");
    QTest::addColumn<QDate>("today");
    // Asked one second before midnight, so a comparison that kept the time of day would differ
    // from one by date.
    QTest::newRow("the day before the anniversary") << QDateTime(QDate(2025, 12, 18), QTime(23, 59, 59)) << QDate(2026, 12, 17);
    QTest::newRow("the anniversary") << QDateTime(QDate(2025, 12, 18), QTime(23, 59, 59)) << QDate(2026, 12, 18);
    QTest::newRow("29 February, on the 28th") << QDateTime(QDate(2024, 2, 29), QTime(9, 0)) << QDate(2025, 2, 28);
    QTest::newRow("29 February, on 1 March") << QDateTime(QDate(2024, 2, 29), QTime(9, 0)) << QDate(2025, 3, 1);
    // An empty QTime with a valid date makes Qt set midnight, so these two rows have no time of
    // day to disturb them.
    QTest::newRow("28 February, on the 29th") << QDateTime(QDate(2027, 2, 28), QTime()) << QDate(2028, 2, 29);
    QTest::newRow("1 March, on the 29th") << QDateTime(QDate(2027, 3, 1), QTime()) << QDate(2028, 2, 29);
}

void TestMesse::aYearOldOnEitherEngineAsTheRuleSays()
{
    QFETCH(QDateTime, asked);
    QFETCH(QDate, today);
    // The fixture's Masses are cleared so that only Mass 7 can appear; the offerings go first, as
    // they refer to the Masses.
    m_db->Connessione.execute(QStringLiteral("delete * from MesseOfferte"));
    m_db->Connessione.execute(QStringLiteral("delete * from Messe"));
    // Month first and points in the time, as in the fixture: the first row gives #12/18/2025
    // 23.59.59#.
    m_db->Connessione.execute(QStringLiteral("insert into Messe (Id, DataRichiesta, Intenzione, Celebrata, Collettiva, "
                                             "Consenso) values (7, #%1#, 'def. Anna', false, false, false)")
                                  .arg(asked.toString(QStringLiteral("M/d/yyyy H.mm.ss"))));
    // The C++ rule sees only the date, while the statements meet the stored time as well.
    const QStringList expected = MesseRegole::unAnnoFa(asked.date(), today) ? QStringList{QStringLiteral("7")} : QStringList{};
    QCOMPARE(rows(MesseSql::elencoSql(search([](Ricerca &r) { r.soloDaConsegnare = true; }), today), {"Id"}), expected);
    // The list's filter and the hand-over document are separate statements, so both are held to
    // the rule: a change to what counts as a year old must reach all three.
    QCOMPARE(rows(MesseSql::daConsegnareSql(today), {"Messa_Id"}), expected);
}

void TestMesse::thePlannedMassesAsCalendarEntries()
{
    const QStringList columns{"Messa_Id", "Data",     "DataAvviso", "TipologiaCalendario", "Clero", "Clero_Id",
                              "Note",     "Conclusa", "Storico"};
    // Both days are included, the last one to its end: Mass 3 at 18:00 on the 21st is there. The
    // latest comes first, and a collective Mass is a single entry with its own intention as the
    // note.
    QCOMPARE(rows(MesseSql::calendarioSql(QDate(2026, 12, 20), QDate(2026, 12, 21)), columns),
             (QStringList{"3|2026-12-21 18:00:00|-|S. Messa|Don Ugo|902|def. famiglia Neri|0|0",
                          "2|2026-12-20 10:30:00|-|S. Messa|Don Rocco|901|per la famiglia|0|0"}));
    // Open ends; the Mass handed to the Ordinary and those not planned are none.
    QCOMPARE(rows(MesseSql::calendarioSql(QDate(), QDate(2026, 12, 20)), {"Messa_Id", "Conclusa", "Clero"}),
             (QStringList{"2|0|Don Rocco", "4|-1|Don Rocco"}));
    // A priest no longer in the clergy keeps the name the Mass copied.
    m_db->Connessione.execute(QStringLiteral("delete * from Clero where Id = 902"));
    QCOMPARE(rows(MesseSql::calendarioSql(QDate(2026, 12, 21), QDate()), {"Messa_Id", "Clero"}), QStringList{"3|Don Ugo Bassi"});
}

void TestMesse::theRegisterWithItsTotals()
{
    const QDate from(2025, 1, 1), to(2025, 12, 31);
    // The register has a row for each offering, placed by the day that offering was asked. Of Mass
    // 3 only the 700 of 10 December 2025 falls in this year, with celebrant and collective mark
    // taken from the Mass; its other two belong to December 2026.
    QCOMPARE(rows(MesseSql::registroSql(from, to),
                  {"Anno", "Mese", "Messa_Id", "DataRichiesta", "Offerente", "Intenzione", "OffertaCentesimi", "Collettiva",
                   "Celebrante", "Celebrata", "DataCelebrazione", "DataConsegnaOrdinario"}),
             (QStringList{"2025|10|5|2025-10-01 00:00:00|Ada Blu|def. Lucia|1000|0|-|0|-|2026-12-10 00:00:00",
                          "2025|11|4|2025-11-01 00:00:00|Pia Neri|def. Pietro|1000|0|Don Rocco|-1|2025-11-03 00:00:00|-",
                          "2025|12|3|2025-12-10 00:00:00|Luigi Verdi|def. Carla Verdi|700|-1|Don Ugo|0|-|-",
                          "2025|12|1|2025-12-18 17:45:00|ROSSI MARIO|def. Giuseppe D'Agostino|1000|0|-|0|-|-",
                          "2025|12|2|2025-12-19 00:00:00|Anna Bianchi|per la famiglia|1050|0|Don Rocco|0|-|-"}));
    // December has three offerings, 700 + 1000 + 1050 = 2750. The months must agree with the rows
    // above for the same range.
    QCOMPARE(rows(MesseSql::registroTotaliMeseSql(from, to)),
             (QStringList{"2025|10|1|1000", "2025|11|1|1000", "2025|12|3|2750"}));
    // Null dates leave the range open: 2025 has five offerings for 4750, and 2026 has the other
    // two of Mass 3, 500 + 300.
    QCOMPARE(rows(MesseSql::registroTotaliAnnoSql(QDate(), QDate())), (QStringList{"2025|5|4750", "2026|2|800"}));
}

void TestMesse::theWeeksIntentions()
{
    // Seven days from the one given: 14 to 20 December takes in Mass 2 on the last day and leaves
    // out Mass 3 on the 21st.
    QCOMPARE(rows(MesseSql::settimanaSql(QDate(2026, 12, 14)), {"DataPrevista", "Celebrante", "Intenzione", "Collettiva"}),
             (QStringList{"2026-12-20 10:30:00|Don Rocco|per la famiglia|0"}));
    // The start may be any day, here a Sunday, and is included. The collective Mass gives one row
    // for each intention, its own first and then those of the further offerings.
    QCOMPARE(rows(MesseSql::settimanaSql(QDate(2026, 12, 20)), {"DataPrevista", "Intenzione", "Messa_Id"}),
             (QStringList{"2026-12-20 10:30:00|per la famiglia|2", "2026-12-21 18:00:00|def. famiglia Neri|3",
                          "2026-12-21 18:00:00|def. Carla Verdi|3", "2026-12-21 18:00:00|in ringraziamento|3"}));
    QCOMPARE(rows(MesseSql::settimanaSql(QDate(2026, 12, 22))), QStringList{});
}

void TestMesse::theMassesToHandToTheOrdinary()
{
    // One offering a year old brings in the whole Mass, so even the 300 asked this month are
    // listed. Rows go by the day asked, which puts Mass 1 among those of Mass 3.
    QCOMPARE(rows(MesseSql::daConsegnareSql(oggi), {"Messa_Id", "DataRichiesta", "Offerente", "Intenzione", "OffertaCentesimi"}),
             (QStringList{"3|2025-12-10 00:00:00|Luigi Verdi|def. Carla Verdi|700",
                          "1|2025-12-18 17:45:00|ROSSI MARIO|def. Giuseppe D'Agostino|1000",
                          "3|2026-12-01 00:00:00|Parrocchiani|def. famiglia Neri|500",
                          "3|2026-12-02 00:00:00|Maria Gialli|in ringraziamento|300"}));
    // Handed over, they are off the list.
    m_db->Connessione.execute(QStringLiteral("update Messe set DataConsegnaOrdinario = #12/18/2026# where Id = 3"));
    QCOMPARE(rows(MesseSql::daConsegnareSql(oggi), {"Messa_Id"}), QStringList{"1"});
}

void TestMesse::aMassReadForItsChecks()
{
    MesseRegole::Messa messa = MesseRegole::leggi(m_db->Connessione, 3);
    QVERIFY(messa.collettiva);
    // The Mass's own offering is at index 0 and the rows of MesseOfferte follow, so index 1 is
    // Luigi Verdi's.
    QCOMPARE(messa.offerte.size(), 3);
    QCOMPARE(messa.offerte[1].offerente, QStringLiteral("Luigi Verdi"));
    QCOMPARE(messa.offerte[1].richiesta, QDate(2025, 12, 10));
    QCOMPARE(MesseRegole::totaleCentesimi(messa), qint64(1500));
    // An empty string means that the checks found nothing to object to.
    QCOMPARE(MesseRegole::errore(messa), QString());
    QVERIFY(MesseRegole::daConsegnare(messa, oggi));
    m_db->Connessione.execute(QStringLiteral("update MesseOfferte set Consenso = false where Offerente = 'Maria Gialli'"));
    // The Mass is read again because the object above keeps the values it was read with.
    QVERIFY(MesseRegole::errore(MesseRegole::leggi(m_db->Connessione, 3))
                .startsWith(QStringLiteral("Manca il consenso di Maria Gialli")));
    // Not collective, it may not hold the further offerings.
    m_db->Connessione.execute(QStringLiteral("update Messe set Collettiva = false where Id = 3"));
    // Maria Gialli's consent is still missing at this point, yet the message is the one about the
    // Mass not being collective: that check has precedence.
    QVERIFY(MesseRegole::errore(MesseRegole::leggi(m_db->Connessione, 3)).startsWith(QStringLiteral("Una Messa non collettiva")));
    messa = MesseRegole::leggi(m_db->Connessione, 4);
    QVERIFY(messa.celebrata);
    QCOMPARE(messa.celebrazione, QDate(2025, 11, 3));
    // The amount is optional because a Mass may have no offering, which differs from an offering
    // of zero.
    QCOMPARE(messa.offerte[0].centesimi, std::optional<qint64>(1000));
    QCOMPARE(MesseRegole::leggi(m_db->Connessione, 5).consegnaOrdinario, QDate(2026, 12, 10));
    // An unknown key must raise, so that a caller never runs the checks on an empty Mass.
    QVERIFY_THROWS_EXCEPTION(SqlError, MesseRegole::leggi(m_db->Connessione, 99));
}

QTEST_GUILESS_MAIN(TestMesse)
#include "tst_messe.moc"
