// The households: a person in one family at most, the deletes of a person and
// of a family, the list's and the members' statements, "Proponi famiglie" and
// the writing of the confirmed proposals, each on the file and on a PostgreSQL
// server; the addresses and the natural order of house numbers.

#include "ArchiveEngine.h"
#include "FamiglieCivici.h"
#include "FamiglieDati.h"
#include "FamiglieProposte.h"
#include "Fedeli.h"
#include "PgServer.h"
#include "PostgresCopy.h"
#include "SqlError.h"
#include "TestArchive.h"
#include "Tform_DB.h"

#include <QtTest>

using namespace FamiglieDati;

namespace {

// Two households in Borgo Uno: the Rossi couple with two children, under four
// spellings of one address, and a widow; a person already in the Neri family, a
// cancelled one and a dead one at those addresses; the same street in Borgo Due,
// in a ceased municipality and in none; a person without an address.
const char *const fixture[] = {
    "insert into Comuni (ID, Comune, Provincia, Cap) values (200001, 'Borgo Uno', 'TO', '10100')",
    "insert into Comuni (ID, Comune, Provincia, Cap) values (200002, 'Borgo Due', 'TO', '10200')",
    "insert into ZoneParrocchia (Id, Descrizione) values (1, 'Centro')",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, Cap, ComuneResidenza_id, Telefono, Annullato) "
    "values (1, 'ROSSI', 'Mario', 'M', #3/1/1970#, 'Via Roma 5', '10100', 200001, '011 1234', false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (2, 'BIANCHI', 'Anna', 'F', #5/2/1972#, 'via roma, 5', 200001, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (3, 'ROSSI', 'Luca', 'M', #1/10/2000#, 'VIA ROMA N. 5', 200001, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (4, 'ROSSI', 'Giulia', 'F', #7/20/2004#, 'V. Roma 5', 200001, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (5, 'VERDI', 'Maria', 'F', #2/2/1940#, 'Piazza Duomo 2', 200001, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato, Morte_DataOra) "
    "values (6, 'VERDI', 'Giuseppe', 'M', #4/4/1938#, 'Piazza Duomo 2', 200001, false, #1/5/2020#)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (7, 'NERI', 'Paolo', 'M', #6/6/1980#, 'Via Roma 5', 200001, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (8, 'GIALLI', 'Carlo', 'M', #8/8/1990#, 'Via Roma 5', 200002, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (9, 'ROSA', 'Elena', 'F', #9/9/1985#, 'Via Roma 5', 200001, true)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Annullato) values (10, 'BLU', 'Piero', 'M', false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Indirizzo, ComuneResidenza_id, Annullato) "
    "values (11, 'ISTRIANI', 'Nino', 'M', 'Via Roma 5', 102238, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Indirizzo, Annullato) values (12, 'SENZA', 'Comune', 'F', 'Via Roma 5', "
    "false)",
    "insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data) values (1, 2, 1, #6/1/1998#)",
    "insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data) values (2, 5, 6, #6/1/1960#)",
    "insert into Famiglie (Id, Nominativo, Indirizzo, NumeroCivico, OrdineCivico, Comune_id, Zona_id, Annullato) "
    "values (1, 'Famiglia Neri', 'Via Roma', '5', '00000000050', 200001, 1, false)",
    "insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 7, 1, 1)",
};

// Flattens a proposal to one line, so that a failed comparison shows the whole household. Empty
// fields leave adjacent bars: "Via Roma|5||Borgo Due|" has neither postcode nor telephone. Passing
// the texts to arg in a single call fills the places in one pass, so a percent sign in the data is
// not taken for a place.
QString shown(const PropostaFamiglia &f)
{
    QStringList members;
    for (const ComponenteProposto &c : f.componenti)
        members << QStringLiteral("%1 %2 %3").arg(c.cognome, c.nome, c.descrizioneRuolo);
    return QStringLiteral("%1|%2|%3|%4|%5|%6: %7")
        .arg(f.nominativo, f.indirizzo, f.civico, f.cap, f.nomeComune, f.telefono, members.join(QStringLiteral(", ")));
}

} // namespace

// Runs its slots twice, on an SQLite file and on a PostgreSQL server, as the global rows of
// initTestCase_data say. A test that needs data calls openArchive first, which builds a fresh
// archive and loads the fixture; the tests on address texts skip that step. Results are read back
// as lines of text through column and number, so both engines are held to the same expected
// values.
class TestFamiglie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void initTestCase();
    void init();

    void splitsAnAddress_data();
    void splitsAnAddress();
    void sameHouse_data();
    void sameHouse();
    void houseNumbersInNaturalOrder();

    void aPersonBelongsToOneHouseholdAtMost();
    void aPersonsDeleteTakesTheirMembership();
    void aPersonsDeleteWithoutTheFamiliesTables();
    void aFamilysDeleteKeepsItsPersons();
    void theListAndTheMembers();
    void proposesTheHouseholds();
    void writesTheConfirmedProposalsAllOrNone();
    void keepsTheHouseNumberKeysUpToDate();

private:
    void openArchive();
    QStringList column(const QString &sql);
    qint64 number(const QString &sql);

    // Lives as long as the class, since the model database and the databases of the single tests
    // are created on it.
    PgServer m_server;
    // Set only on the file run; on the server run it stays empty.
    std::unique_ptr<TestArchive> m_archive;
    // Holds the connection the tests use. It is declared after the archive, so it is destroyed
    // first and never outlives the file it has open.
    std::unique_ptr<Tform_DB> m_db;
    // Counts the server databases created, so each test gets a name of its own: archivio1,
    // archivio2 and so on.
    int m_databases = 0;
};

// Every test on the file and on the server; those of the addresses alone look
// at neither.
void TestFamiglie::initTestCase_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("file") << false;
    QTest::newRow("server") << true;
}

// The archive is copied to the server once, as modello, and openArchive names that database when
// it asks for a new one. If the server cannot start, the file run does not take place either,
// because a failure here stops the whole class.
void TestFamiglie::initTestCase()
{
    QVERIFY2(m_server.isValid(), qPrintable(m_server.error()));
    TestArchive model;
    QVERIFY(model.isValid());
    PostgresCopy::copy(model.path(), m_server.createDatabase(QStringLiteral("modello")));
}

// The connection goes before the archive it may have open. The next archive is not prepared here,
// so that tests on texts alone do not pay for one.
void TestFamiglie::init()
{
    m_db.reset();
    m_archive.reset();
}

// The fixture on a copy of the delivered archive, on the file or on the server
// as the row of the test says.
void TestFamiglie::openArchive()
{
    // Reads the row of initTestCase_data, not of the test's own table, so tests with and without
    // rows can both use it.
    QFETCH_GLOBAL(bool, server);
    m_db = std::make_unique<Tform_DB>(QStringLiteral("PC"));
    if (server) {
        m_db->Connessione.open(
            m_server.createDatabase(QStringLiteral("archivio%1").arg(++m_databases), QStringLiteral("modello")),
            Engine::Mode::ReadWrite);
    } else {
        m_archive = std::make_unique<TestArchive>();
        QVERIFY(m_archive->isValid());
        m_db->Connessione.open(m_archive->path(), Engine::Mode::ReadWrite);
    }
    // Both engines receive the same dialect text: #3/1/1970# is 1 March, which
    // theListAndTheMembers reads back as 1970-03-01. The order matters, since municipalities,
    // persons and families come before the rows that refer to them.
    for (const char *sql : fixture)
        m_db->Connessione.execute(QString::fromUtf8(sql));
}

// Gives one string per row, its values joined by bars. Null is shown as "-", so it can be told
// from an empty text: "2|Famiglia Bianchi|-" has no street at all.
QStringList TestFamiglie::column(const QString &sql)
{
    QStringList out;
    auto rows = m_db->Connessione.query(sql);
    while (rows->next()) {
        QStringList values;
        for (int c = 0; c < rows->columnCount(); ++c)
            values << (rows->kind(c) == ValueKind::Null ? QStringLiteral("-") : rows->text(c));
        out << values.join(u'|');
    }
    return out;
}

// Returns the first value of the first row, or -1 when there is no row, a number that no count can
// give.
qint64 TestFamiglie::number(const QString &sql)
{
    auto rows = m_db->Connessione.query(sql);
    return rows->next() ? rows->integer(0) : -1;
}

void TestFamiglie::splitsAnAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("houseNumber");
    QTest::newRow("plain") << "Via Roma 5"
                           << "Via Roma"
                           << "5";
    QTest::newRow("comma") << "via roma, 5"
                           << "via roma"
                           << "5";
    QTest::newRow("n.") << "Via Roma n. 5"
                        << "Via Roma"
                        << "5";
    QTest::newRow("n° glued") << "Via Roma, n°5"
                              << "Via Roma"
                              << "5";
    QTest::newRow("letter") << "Via XX Settembre 10/A"
                            << "Via XX Settembre"
                            << "10/A";
    // The 4 belongs to the street's name and the 12 starts the house number, so taking the first
    // number would cut the street to "Via". The suffix bis goes with the number.
    QTest::newRow("bis") << "Via 4 Novembre 12 bis"
                         << "Via 4 Novembre"
                         << "12 bis";
    // A number followed by more of the name is no house number, so the second part stays empty.
    QTest::newRow("a number in the name only") << "Via 4 Novembre"
                                               << "Via 4 Novembre"
                                               << "";
    QTest::newRow("interior") << "Corso Italia 12 int. 3"
                              << "Corso Italia"
                              << "12 int. 3";
    // The mark s.n. is split off and kept as written, although sameHouse treats it as no number at
    // all.
    QTest::newRow("no number") << "Piazza Duomo s.n."
                               << "Piazza Duomo"
                               << "s.n.";
    // Blanks are trimmed at both ends and between the street and the number; the accented letter
    // passes unchanged.
    QTest::newRow("blanks") << "  Largo Ètna   7  "
                            << "Largo Ètna"
                            << "7";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

// QTEST compares with the value in the named column of the current row, so no expected values need
// fetching.
void TestFamiglie::splitsAnAddress()
{
    QFETCH(QString, address);
    const IndirizzoDiviso parts = divisoIndirizzo(address);
    QTEST(parts.via, "street");
    QTEST(parts.civico, "houseNumber");
}

void TestFamiglie::sameHouse_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");
    QTest::newRow("case and comma") << "Via Roma 5"
                                    << "via roma, 5" << true;
    // V. is read as Via, and the "n." before the number does not count.
    QTest::newRow("abbreviated kind, n.") << "V. Roma n. 5"
                                          << "VIA ROMA 5" << true;
    QTest::newRow("piazza") << "P.zza Duomo 2"
                            << "Piazza Duomo, 2" << true;
    // V.le means Viale, another street than Via, so the longer abbreviation must not be taken for
    // the V. of the row above.
    QTest::newRow("viale is no via") << "V.le Roma 5"
                                     << "Via Roma 5" << false;
    // The slash, the blank and the case of the letter do not matter, but the letter itself does,
    // as the next row shows.
    QTest::newRow("letter written three ways") << "Via Roma 10/A"
                                               << "via roma 10 a" << true;
    QTest::newRow("another letter") << "Via Roma 10/A"
                                    << "Via Roma 10/B" << false;
    QTest::newRow("another number") << "Via Roma 5"
                                    << "Via Roma 7" << false;
    QTest::newRow("apostrophe") << "Via D'Annunzio 3"
                                << "via d' annunzio 3" << true;
    // È and E are different letters to the key, so these stay two houses.
    QTest::newRow("accent counts") << "Via Èrcole 1"
                                   << "Via Ercole 1" << false;
    // Lowering the case has to cover accented letters too; an ASCII-only conversion would leave È
    // and è apart.
    QTest::newRow("accent's case") << "Via Èrcole 1"
                                   << "VIA èRCOLE 1" << true;
    QTest::newRow("s.n. is no number") << "Piazza Duomo s.n."
                                       << "Piazza Duomo" << true;
}

// Only equality of the two keys is checked and not their text, so the form of the key may change
// without touching these rows.
void TestFamiglie::sameHouse()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    QFETCH(bool, same);
    QCOMPARE(chiaveIndirizzo(one) == chiaveIndirizzo(other), same);
}

// The list fixes the order wanted: 10 before 100, a letter or bis right after its plain number,
// 12/14 and 12 int. 3 after the suffixes, and addresses without a number last.
void TestFamiglie::houseNumbersInNaturalOrder()
{
    const QStringList natural{QStringLiteral("2"),     QStringLiteral("n. 3"),      QStringLiteral("10"),
                              QStringLiteral("10/A"),  QStringLiteral("10 bis"),    QStringLiteral("10/C"),
                              QStringLiteral("12"),    QStringLiteral("12 bis"),    QStringLiteral("12 ter"),
                              QStringLiteral("12/14"), QStringLiteral("12 int. 3"), QStringLiteral("100"),
                              QStringLiteral(""),      QStringLiteral("s.n.")};
    QStringList shuffled = natural;
    // Reversing and swapping gives the same disorder on every run, where a random shuffle could
    // fail only now and then.
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[2], shuffled[9]);
    // A stable sort leaves equal keys in their shuffled order. A tie between 12 and 12 bis would
    // therefore come out backwards and fail.
    std::stable_sort(shuffled.begin(), shuffled.end(),
                     [](const QString &a, const QString &b) { return ordineCivico(a) < ordineCivico(b); });
    QCOMPARE(shuffled, natural);
    // Equal numbers however written; the key is digits and letters only.
    QCOMPARE(ordineCivico(QStringLiteral("10/A")), ordineCivico(QStringLiteral("10 a")));
    // Leading zeros do not count. The key pads numbers itself, so that text order follows numeric
    // order: house number 5 is stored as 00000000050.
    QCOMPARE(ordineCivico(QStringLiteral("7")), ordineCivico(QStringLiteral("007")));
    // Without blanks or signs in the key, the order does not depend on how a database's collation
    // treats punctuation.
    QVERIFY(ordineCivico(QStringLiteral("12 int. 3")).contains(QRegularExpression(QStringLiteral("^[0-9a-z]+$"))));
}

// The fixture already puts person 7 in family 1. The second membership is a plain insert that
// passes through none of the FamiglieDati functions, so the refusal has to come from the database
// itself.
void TestFamiglie::aPersonBelongsToOneHouseholdAtMost()
{
    openArchive();
    Engine &c = m_db->Connessione;
    c.execute(QStringLiteral("insert into Famiglie (Id, Nominativo, Annullato) values (2, 'Famiglia Gialli', false)"));
    try {
        c.execute(
            QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (2, 7, 6, 1)"));
        QFAIL("a second household was accepted");
    } catch (const SqlError &) {
    }
    // The refused insert must leave the first membership as it was.
    QCOMPARE(column(QStringLiteral("select Famiglia_id from FamiglieComponenti where Fedele_id = 7")), QStringList{"1"});
}

void TestFamiglie::aPersonsDeleteTakesTheirMembership()
{
    openArchive();
    // A second member joins the family, to show that the delete takes only the membership of the
    // deleted person.
    m_db->Connessione.execute(
        QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 3, 3, 2)"));
    Fedeli::elimina(*m_db, 7);
    QCOMPARE(number(QStringLiteral("select count(*) from Fedeli where Id = 7")), 0);
    QCOMPARE(column(QStringLiteral("select Fedele_id from FamiglieComponenti")), QStringList{"3"});
    // The family stays even though the person deleted was its head.
    QCOMPARE(column(QStringLiteral("select Nominativo from Famiglie")), QStringList{"Famiglia Neri"});
}

// An archive of an earlier build on a server is never upgraded and holds no
// families: a person's delete there goes on as before, marriages included.
void TestFamiglie::aPersonsDeleteWithoutTheFamiliesTables()
{
    openArchive();
    // Dropping the table of members is enough for archivioConFamiglie to say no, although Famiglie
    // is still there. The delete that follows must then not touch the missing table, or it would
    // fail.
    m_db->Connessione.execute(QStringLiteral("drop table FamiglieComponenti"));
    QVERIFY(!FamiglieDati::archivioConFamiglie(m_db->Connessione));
    Fedeli::elimina(*m_db, 7);
    QCOMPARE(number(QStringLiteral("select count(*) from Fedeli where Id = 7")), 0);
    // Guards against a delete that empties the table, which the count for person 7 alone would not
    // show.
    QVERIFY(number(QStringLiteral("select count(*) from Fedeli")) > 0);
}

void TestFamiglie::aFamilysDeleteKeepsItsPersons()
{
    openArchive();
    m_db->Connessione.execute(
        QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 3, 3, 2)"));
    // Both memberships go with the family, the fixture's and the one added above, while persons 3
    // and 7 stay.
    eliminaFamiglia(m_db->Connessione, 1);
    QCOMPARE(number(QStringLiteral("select count(*) from Famiglie")), 0);
    QCOMPARE(number(QStringLiteral("select count(*) from FamiglieComponenti")), 0);
    QCOMPARE(column(QStringLiteral("select Id from Fedeli where Id in (3, 7) order by Id")), (QStringList{"3", "7"}));
}

void TestFamiglie::theListAndTheMembers()
{
    openArchive();
    Engine &c = m_db->Connessione;
    // A family with neither address, zone nor members must still be listed, with nulls and a count
    // of 0. An inner join to any of those tables would lose it.
    c.execute(QStringLiteral("insert into Famiglie (Id, Nominativo, Annullato) values (2, 'Famiglia Bianchi', false)"));
    c.execute(QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 3, 3, 2)"));
    // Role 99 has no description, yet the member must appear, with "-" in its place. Order 0 puts
    // this person before the head of the family.
    c.execute(QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 1, 99, 0)"));
    QCOMPARE(column(QStringLiteral("select Id, Nominativo, Indirizzo, NumeroCivico, Comune, Zona, Componenti, Annullato "
                                   "from (%1) as elenco")
                        .arg(elencoSql())),
             (QStringList{"2|Famiglia Bianchi|-|-|-|-|0|0", "1|Famiglia Neri|Via Roma|5|Borgo Uno|Centro|3|0"}));
    // The rows follow Ordine and not the order of insertion: membership 3, added last, comes first
    // with order 0, then 1 and 2.
    QCOMPARE(column(componentiSql(1)),
             (QStringList{"3|1|1|99|0|ROSSI|Mario|1970-03-01 00:00:00|-", "1|1|7|1|1|NERI|Paolo|1980-06-06 00:00:00|Capofamiglia",
                          "2|1|3|3|2|ROSSI|Luca|2000-01-10 00:00:00|Figlio/a"}));
    QCOMPARE(column(famigliaDelFedeleSql(3)), QStringList{"1|Famiglia Neri"});
    // Person 5 is in no family, which gives no rows and not a row of nulls.
    QCOMPARE(column(famigliaDelFedeleSql(5)), QStringList{});
}

// Persons 7, 9, 6 and 10 are passed over: one has a family, one is cancelled, one is dead and one
// has no address. The same Via Roma 5 gives four households, because the municipality counts as
// well as the address: Borgo Uno, Borgo Due, one that yields no name, and none.
void TestFamiglie::proposesTheHouseholds()
{
    openArchive();
    QStringList proposals;
    for (const PropostaFamiglia &f : proponiFamiglie(m_db->Connessione))
        proposals << shown(f);
    // Mario is the head although the marriage lists Anna first; the children follow, the elder
    // before the younger. Postcode and telephone come from Mario, the only member who has them.
    // Maria's husband is dead, so she stands alone.
    QCOMPARE(proposals,
             (QStringList{"Famiglia ISTRIANI|Via Roma|5|||: ISTRIANI Nino Capofamiglia",
                          "Famiglia SENZA|Via Roma|5|||: SENZA Comune Capofamiglia",
                          "Famiglia GIALLI|Via Roma|5||Borgo Due|: GIALLI Carlo Capofamiglia",
                          "Famiglia VERDI|Piazza Duomo|2||Borgo Uno|: VERDI Maria Capofamiglia",
                          "Famiglia ROSSI|Via Roma|5|10100|Borgo Uno|011 1234: ROSSI Mario Capofamiglia, BIANCHI Anna Coniuge, "
                          "ROSSI Luca Figlio/a, ROSSI Giulia Figlio/a"}));
    // Proposing only reads: the one family is still the fixture's.
    QCOMPARE(number(QStringLiteral("select count(*) from Famiglie")), 1);
}

void TestFamiglie::writesTheConfirmedProposalsAllOrNone()
{
    openArchive();
    Engine &c = m_db->Connessione;
    const QVector<PropostaFamiglia> proposals = proponiFamiglie(c);
    QCOMPARE(proposals.size(), 5);
    // The new numbers come back in the order of the proposals passed in: made[0] is the Rossi
    // family and made[1] the Verdi family.
    const QVector<qint64> made = creaFamiglie(c, {proposals[4], proposals[3]});
    QCOMPARE(made.size(), 2);
    // The sorting key 00000000050 is written together with the number 5, so the new family sorts
    // properly at once.
    QCOMPARE(column(QStringLiteral("select Nominativo, Indirizzo, NumeroCivico, OrdineCivico, Cap, Comune_id, Telefono, "
                                   "Annullato from Famiglie where Id = %1")
                        .arg(made[0])),
             QStringList{"Famiglia ROSSI|Via Roma|5|00000000050|10100|200001|011 1234|0"});
    QCOMPARE(column(QStringLiteral("select Fedele_id, Ruolo, Ordine from (%1) as c").arg(componentiSql(made[0]))),
             (QStringList{"1|Capofamiglia|1", "2|Coniuge|2", "3|Figlio/a|3", "4|Figlio/a|4"}));
    QCOMPARE(column(QStringLiteral("select Fedele_id from FamiglieComponenti where Famiglia_id = %1").arg(made[1])),
             QStringList{"5"});
    // The persons now in a family are proposed no more.
    const QVector<PropostaFamiglia> left = proponiFamiglie(c);
    // Two of the five proposals were written, which leaves three; the Gialli household moves from
    // third to last.
    QCOMPARE(left.size(), 3);
    QCOMPARE(left[2].nominativo, QStringLiteral("Famiglia GIALLI"));

    // Carlo Gialli joins a family meanwhile: the proposal holding him writes
    // nothing, not even the families confirmed with it.
    const qint64 families = number(QStringLiteral("select count(*) from Famiglie"));
    c.execute(QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 8, 6, 2)"));
    // A proposal that could be written on its own is placed ahead of the refused one, to show that
    // it is undone too. Its members are cleared, since as a copy it would otherwise hold Carlo
    // Gialli itself.
    PropostaFamiglia other = left[2];
    other.nominativo = QStringLiteral("Famiglia Altra");
    other.componenti.clear();
    try {
        creaFamiglie(c, {other, left[2]});
        QFAIL("a person in a family was put in another");
    } catch (const SqlError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("GIALLI Carlo è già in una famiglia (Famiglia Neri)")),
                 qPrintable(e.message()));
    }
    QCOMPARE(number(QStringLiteral("select count(*) from Famiglie")), families);
    // The failed call must also end its transaction, or later statements on this connection would
    // run inside it.
    QVERIFY(!c.inTransaction());
}

// Both statements write the house number directly and leave its key behind: family 2 has none, and
// family 1 keeps that of number 5.
void TestFamiglie::keepsTheHouseNumberKeysUpToDate()
{
    openArchive();
    Engine &c = m_db->Connessione;
    c.execute(QStringLiteral(
        "insert into Famiglie (Id, Nominativo, NumeroCivico, Annullato) values (2, 'Famiglia B', '12 bis', false)"));
    c.execute(QStringLiteral("update Famiglie set NumeroCivico = '10/A' where Id = 1"));
    // The first call corrects both rows. The second finds nothing to change and returns 0, so the
    // result counts rows rewritten and not rows read.
    QCOMPARE(aggiornaOrdineCivico(c), 2);
    QCOMPARE(aggiornaOrdineCivico(c), 0);
    // With fresh keys, 10/A comes before 12 bis.
    QCOMPARE(column(QStringLiteral("select Nominativo from Famiglie order by OrdineCivico")),
             (QStringList{"Famiglia Neri", "Famiglia B"}));
}

QTEST_GUILESS_MAIN(TestFamiglie)
#include "tst_famiglie.moc"
