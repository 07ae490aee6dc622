// Catechesis on the file and on a PostgreSQL server: a child once per year and
// path, a person's delete taking their rows, the attendance counts, the
// children without baptism data, the lists of the documents and "Nuovo anno".

#include "ArchivioDiProva.h"
#include "CatechesiDati.h"
#include "CatechesiNuovoAnno.h"
#include "Fedeli.h"
#include "SqlError.h"
#include "Tform_DB.h"

#include <QtTest>

using namespace CatechesiDati;
using namespace CatechesiNuovoAnno;

namespace {

// This parish, San Marco in Borgo Uno. The Aquile (1° anno Comunione) hold
// four children: Luca with his baptism complete, Anna with none, Marco with a
// date and a place but no parish, Sara baptised here with no date; Carla is
// their catechist. The Delfini (Cresima 1° anno) hold Piero and Elena, whose
// record is cancelled; the Gufi (2° anno Comunione, the last of its sacrament)
// hold Ugo. The Orsi are a second 1° anno Comunione group of the same year.
const char *const fixture[] = {
    "insert into Comuni (ID, Comune, Provincia, Cap) values (200001, 'Borgo Uno', 'TO', '10100')",
    "insert into Comuni (ID, Comune, Provincia, Cap) values (200002, 'Borgo Due', 'CN', '12100')",
    "update Parrocchia set RagioneSociale = 'Parrocchia San Marco', Indirizzo = 'Piazza San Marco 1', Cap = '10100', "
    "Comune_Id = 200001",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Paternita, Maternita, Telefono, Batt_DataBattesimo, "
    "Batt_Parrocchia, Batt_Luogo_id, Batt_Vol, Batt_Num, Batt_Pag, Comun_Data, Annullato) values (1, 'ROSSI', 'Luca', 'M', "
    "#3/1/2018#, 'Mario', 'Anna Bianchi', '011 1234', #5/6/2018#, 'San Giorgio', 200002, 'XII', '45', '23', #5/10/2026#, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Maternita, Annullato) values (2, 'BIANCHI', 'Anna', 'F', "
    "#4/2/2018#, 'Lucia Neri', false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Batt_DataBattesimo, Batt_Luogo_id, Annullato) values (3, "
    "'VERDI', 'Marco', 'M', #7/7/2018#, #9/9/2018#, 200002, false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, DataNascita, Batt_Parrocchia, Annullato) values (4, 'NERI', 'Sara', 'F', "
    "#1/1/2018#, 'parrocchia san marco', false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Telefono, Annullato) values (5, 'GIALLI', 'Carla', 'F', '333 1', false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Annullato) values (6, 'BLU', 'Piero', 'M', false)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Annullato) values (7, 'ROSA', 'Elena', 'F', true)",
    "insert into Fedeli (Id, Cognome, Nome, Sesso, Annullato) values (8, 'MORO', 'Ugo', 'M', false)",
    "insert into CatechesiGruppi (Id, AnnoPastorale, Nome, Percorso_id, Giorno, Ora, Luogo) values (1, '2026/2027', "
    "'Aquile', 1, 'Sabato', '15:00', 'Oratorio')",
    "insert into CatechesiGruppi (Id, AnnoPastorale, Nome, Percorso_id) values (2, '2026/2027', 'Delfini', 3)",
    "insert into CatechesiGruppi (Id, AnnoPastorale, Nome, Percorso_id) values (3, '2026/2027', 'Gufi', 2)",
    "insert into CatechesiGruppi (Id, AnnoPastorale, Nome, Percorso_id) values (4, '2026/2027', 'Orsi', 1)",
    "insert into CatechesiCatechisti (Gruppo_id, Fedele_id) values (1, 5)",
    "insert into CatechesiIncontri (Id, Gruppo_id, Data, Argomento) values (1, 1, #10/3/2026#, 'Il Battesimo')",
    "insert into CatechesiIncontri (Id, Gruppo_id, Data, Argomento) values (2, 1, #10/10/2026#, 'La Messa')",
    "insert into CatechesiIncontri (Id, Gruppo_id, Data, Argomento) values (3, 1, #10/17/2026#, 'Il Perdono')",
};

// Pairs of group and person. openArchive enrols them through iscrivi instead of inserting them
// with the fixture, so that their year and path come from the group as in any enrolment. The Orsi
// (4) start with no child, and Elena (7) is enrolled although her record is cancelled.
const qint64 iscritti[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 6}, {2, 7}, {3, 8}};

} // namespace

// Runs against both kinds of archive: the class has global data, so Qt calls a test function for
// each "server" row, and a function with rows of its own for each combination. The five rows of
// aChildOncePerYearAndPath thus make ten runs. Each test that needs an archive calls openArchive
// itself and starts from the same rows.
class TestCatechesi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void initTestCase();
    void init();

    void theNextPastoralYear_data();
    void theNextPastoralYear();

    void aChildOncePerYearAndPath_data();
    void aChildOncePerYearAndPath();
    void theIndexHoldsWhateverWrites();
    void aGroupsNewPathTakesItsChildren();
    void aPersonsDeleteTakesTheirRows();
    void aPersonsDeleteWithoutTheCatechesisTables();
    void aGroupsDeleteKeepsItsPersons();
    void countsTheAttendance();
    void marksAPresenceOnce();
    void warnsOfMissingBaptismData();
    void theDocumentsLists();
    void theNoticeFilter();
    void proposesTheNewYear();
    void writesTheNewYearOnceAllOrNone();

private:
    void openArchive();
    // One string for each row, its fields joined by "|". In the lists expected below a null is
    // shown as "-", false as 0 and a date with its midnight time.
    QStringList column(const QString &sql) { return m_archivio.righe(sql); }
    qint64 number(const QString &sql) { return m_archivio.numero(sql); }
    // Asked of m_archivio at each call, never kept, so the tests use the connection of the archive
    // open at that moment.
    Engine &c() { return m_archivio.db().Connessione; }

    // One object shared by all the tests: init closes its archive and openArchive fills it again,
    // so no test may count on the rows of another.
    ArchivioDiProva m_archivio;
};

void TestCatechesi::initTestCase_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("file") << false;
    QTest::newRow("server") << true;
}

void TestCatechesi::initTestCase()
{
    // A check that fails here makes Qt leave out the test functions, so an environment that cannot
    // be used is reported once, with its reason.
    QVERIFY2(m_archivio.isValid(), qPrintable(m_archivio.error()));
}

void TestCatechesi::init()
{
    // Qt calls this before each run of a test, so an archive left open by a check that returned
    // early is closed before the next one is opened.
    m_archivio.chiudi();
}

void TestCatechesi::openArchive()
{
    QStringList statements;
    for (const char *sql : fixture)
        statements << QString::fromUtf8(sql);
    // The fixture goes in first, as iscrivi needs the persons and groups to exist. Its # dates
    // have the month first: #3/1/2018# is read back as 2018-03-01.
    m_archivio.apri(statements);
    // The seven pairs name seven different persons, so none of them meets the rule of one
    // enrolment per year and path.
    for (const auto &e : iscritti)
        iscrivi(c(), e[0], e[1], QDate(2026, 9, 20));
}

void TestCatechesi::theNextPastoralYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("next");
    QTest::newRow("plain") << "2026/2027"
                           << "2027/2028";
    // Blanks at the ends and around the slash are accepted, and the result comes back without
    // them.
    QTest::newRow("blanks") << " 2026 / 2027 "
                            << "2027/2028";
    // The second year has to be the first plus one. 2028 is not 2026 + 1, so there is no next year
    // and the answer is empty, as it is for the malformed texts below.
    QTest::newRow("not consecutive") << "2026/2028"
                                     << "";
    QTest::newRow("short") << "26/27"
                           << "";
    QTest::newRow("one year") << "2026"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCatechesi::theNextPastoralYear()
{
    QFETCH(QString, year);
    // QTEST compares with the "next" column of the current row, so that column needs no QFETCH.
    QTEST(annoSuccessivo(year), "next");
}

// Group 10 is made by the test itself from the year and path of the row; groups 1 and 4 come from
// the fixture, and for them the two columns only repeat what it holds. An empty refusal means that
// the enrolment is accepted.
void TestCatechesi::aChildOncePerYearAndPath_data()
{
    QTest::addColumn<qint64>("group");
    QTest::addColumn<QString>("year");
    QTest::addColumn<qint64>("path");
    QTest::addColumn<QString>("refusal");
    // Luca is already in the Aquile (group 1), and the Orsi (group 4) share their year and path.
    // The message names the group that holds him, not the one that was asked for.
    QTest::newRow("another group, same year and path")
        << qint64(4) << "2026/2027" << qint64(1)
        << "ROSSI Luca è già iscritto al 1° anno Comunione del 2026/2027 nel gruppo Aquile.";
    // The same group also has the same year and path, so both refusals would fit: the one about
    // the group itself has to win.
    QTest::newRow("the same group") << qint64(1) << "2026/2027" << qint64(1) << "Il ragazzo è già iscritto a questo gruppo.";
    QTest::newRow("same year, another path") << qint64(10) << "2026/2027" << qint64(2) << "";
    QTest::newRow("same path, another year") << qint64(10) << "2027/2028" << qint64(1) << "";
    // Path 0 stands for a group whose Percorso_id is null. Such a group clashes with nothing, even
    // in a year when the child is enrolled elsewhere.
    QTest::newRow("a group without a path") << qint64(10) << "2026/2027" << qint64(0) << "";
}

void TestCatechesi::aChildOncePerYearAndPath()
{
    QFETCH(qint64, group);
    QFETCH(QString, year);
    QFETCH(qint64, path);
    QFETCH(QString, refusal);
    openArchive();
    // Only the rows expected to be accepted use group 10. A path of 0 is written as null, not as
    // the number 0.
    if (group == 10)
        c().execute(
            QStringLiteral("insert into CatechesiGruppi (Id, AnnoPastorale, Nome, Percorso_id) values (10, ?, 'Nuovo', ?)"),
            {year, path > 0 ? QVariant(path) : QVariant()});
    // Taken after the group is made and before the enrolment, so that a refusal can be shown to
    // have added no row.
    const qint64 before = number(QStringLiteral("select count(*) from CatechesiIscritti"));
    // Both outcomes are checked with one body. If iscrivi returns where a refusal was expected,
    // the QVERIFY2 fails; if it throws where none was expected, the comparison in the catch fails,
    // as the message differs from the empty text.
    try {
        const qint64 id = iscrivi(c(), group, 1, std::nullopt);
        QVERIFY2(refusal.isEmpty(), "a second enrolment was accepted");
        // The caller passes only group, person and date: year and path must have been copied from
        // the group. Without a date the column stays null, and consent starts as false. For the
        // group without a path the row reads "10|2026/2027|-|-|0".
        QCOMPARE(column(QStringLiteral("select Gruppo_id, AnnoPastorale, Percorso_id, DataIscrizione, ConsensoDati from "
                                       "CatechesiIscritti where Id = %1")
                            .arg(id)),
                 QStringList{QStringLiteral("10|%1|%2|-|0").arg(year, path > 0 ? QString::number(path) : QStringLiteral("-"))});
    } catch (const SqlError &e) {
        QCOMPARE(e.message(), refusal);
        QCOMPARE(number(QStringLiteral("select count(*) from CatechesiIscritti")), before);
    }
    // Reached after an enrolment and after a refusal: neither may leave a transaction open on the
    // connection, or later writes would fall into it.
    QVERIFY(!c().inTransaction());
}

// A row written past iscrivi (a window's grid, the technician's tool) is
// refused by the index all the same.
void TestCatechesi::theIndexHoldsWhateverWrites()
{
    openArchive();
    // Luca's row in group 1 has the same year and path. The group differs, so a rule on group and
    // person alone would let this one through.
    QVERIFY_THROWS_EXCEPTION(SqlError, c().execute(QStringLiteral("insert into CatechesiIscritti (Gruppo_id, Fedele_id, "
                                                                  "AnnoPastorale, Percorso_id, ConsensoDati) values (4, 1, "
                                                                  "'2026/2027', 1, false)")));
    c().execute(QStringLiteral("insert into CatechesiPresenze (Incontro_id, Fedele_id, Presenza) values (1, 1, 'P')"));
    // A second mark for the same meeting and person is refused even with another value, and the
    // first one, "P", stays as it was.
    QVERIFY_THROWS_EXCEPTION(
        SqlError,
        c().execute(QStringLiteral("insert into CatechesiPresenze (Incontro_id, Fedele_id, Presenza) values (1, 1, 'A')")));
    QCOMPARE(column(QStringLiteral("select Presenza from CatechesiPresenze")), QStringList{"P"});
}

void TestCatechesi::aGroupsNewPathTakesItsChildren()
{
    openArchive();
    // The Orsi take Luca; moved onto the Aquile's year and path they would
    // hold him twice: refused, nothing changed.
    c().execute(QStringLiteral("update CatechesiGruppi set Percorso_id = 2 where Id = 4"));
    c().execute(QStringLiteral("delete * from CatechesiIscritti where Gruppo_id = 3"));
    // Accepted because the Orsi are on path 2 by now, while Luca's row in the Aquile is on path 1.
    iscrivi(c(), 4, 1, std::nullopt);
    try {
        cambiaAnnoPercorso(c(), 4, QStringLiteral("2026/2027"), 1);
        // Reached only if the call above did not throw.
        QFAIL("the change was accepted");
    } catch (const SqlError &e) {
        // Only the start is compared, since the message may go on after the sentence that iscrivi
        // also gives.
        QVERIFY2(e.message().startsWith(QStringLiteral("ROSSI Luca è già iscritto al 1° anno Comunione del 2026/2027 nel gruppo "
                                                       "Aquile.")),
                 qPrintable(e.message()));
    }
    // The refusal comes from a child's row, yet the group's own row must be unchanged too: both
    // are changed or neither is.
    QCOMPARE(column(QStringLiteral("select Percorso_id from CatechesiGruppi where Id = 4")), QStringList{"2"});
    // The same path in another year is free: Luca's other enrolment is for 2026/2027.
    cambiaAnnoPercorso(c(), 4, QStringLiteral("2027/2028"), 1);
    QCOMPARE(column(QStringLiteral("select AnnoPastorale, Percorso_id from CatechesiGruppi where Id = 4")),
             QStringList{"2027/2028|1"});
    // The enrolments carry their own copy of the group's year and path, and the index checks that
    // copy. It has to move with the group, or the index would go on guarding the old year.
    QCOMPARE(column(QStringLiteral("select AnnoPastorale, Percorso_id from CatechesiIscritti where Gruppo_id = 4")),
             QStringList{"2027/2028|1"});
}

void TestCatechesi::aPersonsDeleteTakesTheirRows()
{
    openArchive();
    // Makes Luca a catechist of the Delfini as well as a child of the Aquile, so that his delete
    // has rows to take in each of the tables that name a person.
    c().execute(QStringLiteral("insert into CatechesiCatechisti (Gruppo_id, Fedele_id) values (2, 1)"));
    segnaPresenza(c(), 1, 1, Presenza::Presente);
    segnaPresenza(c(), 1, 2, Presenza::Assente);
    Fedeli::elimina(m_archivio.db(), 1);
    QCOMPARE(number(QStringLiteral("select count(*) from Fedeli where Id = 1")), 0);
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiIscritti where Fedele_id = 1")), 0);
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiCatechisti where Fedele_id = 1")), 0);
    // Anna's mark at the same meeting stays: the marks are deleted by person, not by meeting.
    QCOMPARE(column(QStringLiteral("select Fedele_id from CatechesiPresenze")), QStringList{"2"});
    QCOMPARE(column(QStringLiteral("select Fedele_id from CatechesiIscritti where Gruppo_id = 1 order by Fedele_id")),
             (QStringList{"2", "3", "4"}));
    // A catechist's delete leaves the group and its children.
    Fedeli::elimina(m_archivio.db(), 5);
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiCatechisti")), 0);
    // All four groups remain, the Aquile too, though they have just lost their only catechist.
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiGruppi")), 4);
}

void TestCatechesi::aPersonsDeleteWithoutTheCatechesisTables()
{
    openArchive();
    c().execute(QStringLiteral("drop table CatechesiPresenze"));
    // One missing table is enough for the archive to count as one without catechesis, although the
    // other tables are still there.
    QVERIFY(!archivioConCatechesi(c()));
    // A statement on the dropped table would fail, and on PostgreSQL a failed statement spoils the
    // whole transaction around it. The person has to go all the same, with no transaction left
    // open.
    Fedeli::elimina(m_archivio.db(), 2);
    QCOMPARE(number(QStringLiteral("select count(*) from Fedeli where Id = 2")), 0);
    QVERIFY(!c().inTransaction());
}

void TestCatechesi::aGroupsDeleteKeepsItsPersons()
{
    openArchive();
    segnaPresenza(c(), 1, 1, Presenza::Presente);
    eliminaGruppo(c(), 1);
    // The whole tables can be counted because the fixture gives meetings and a catechist to group
    // 1 alone, and the only mark is the one made above.
    for (const char *table : {"CatechesiPresenze", "CatechesiIncontri", "CatechesiCatechisti"})
        QCOMPARE(number(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0);
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiIscritti where Gruppo_id = 1")), 0);
    // Piero and Elena in the Delfini and Ugo in the Gufi: the other groups keep their children.
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiIscritti")), 3);
    // The four children and Carla, their catechist: only their links to the group are gone.
    QCOMPARE(number(QStringLiteral("select count(*) from Fedeli where Id in (1, 2, 3, 4, 5)")), 5);
}

void TestCatechesi::countsTheAttendance()
{
    openArchive();
    // Meeting 1: Luca, Anna present, Marco absent, Sara not marked; meeting 2:
    // Luca excused, the others present; meeting 3 not marked. Piero's mark at
    // meeting 1 (he is no child of the group) counts nowhere.
    const struct
    {
        qint64 meeting, child;
        Presenza mark;
    } marks[] = {{1, 1, Presenza::Presente},     {1, 2, Presenza::Presente}, {1, 3, Presenza::Assente},
                 {2, 1, Presenza::Giustificato}, {2, 2, Presenza::Presente}, {2, 3, Presenza::Presente},
                 {2, 4, Presenza::Presente},     {1, 6, Presenza::Presente}};
    for (const auto &m : marks)
        segnaPresenza(c(), m.meeting, m.child, m.mark);
    // The order is by surname and comes from the inner query, as the outer select adds none. For
    // each child the four counts add up to the three meetings of the group: Luca has 1 present, 0
    // absent, 1 excused and 1 not marked. Sara, with one mark, has two meetings not marked.
    QCOMPARE(column(QStringLiteral("select Fedele_id, Presenti, Assenti, Giustificati, NonSegnati from (%1) as t")
                        .arg(conteggiPerIscrittoSql(1))),
             (QStringList{"2|2|0|0|1", "4|1|0|0|2", "1|1|0|1|1", "3|1|1|0|1"}));
    // Here the counts add up to the four children. Meeting 1 gives 2 + 1 + 0 + 1; with Piero's
    // mark it would show 3 present. Meeting 3 has no marks and is listed all the same, with 4 not
    // marked.
    QCOMPARE(column(QStringLiteral("select Id, Argomento, Presenti, Assenti, Giustificati, NonSegnati from (%1) as t")
                        .arg(conteggiPerIncontroSql(1))),
             (QStringList{"1|Il Battesimo|2|1|0|1", "2|La Messa|3|0|1|0", "3|Il Perdono|0|0|0|4"}));
    // The list starts from the enrolled children, not from the marks: Sara appears without a mark,
    // and Piero, who has one, does not appear.
    QCOMPARE(column(presenzeIncontroSql(1)),
             (QStringList{"2|BIANCHI|Anna|P", "4|NERI|Sara|-", "1|ROSSI|Luca|P", "3|VERDI|Marco|A"}));
}

void TestCatechesi::marksAPresenceOnce()
{
    openArchive();
    segnaPresenza(c(), 1, 1, Presenza::Assente);
    // A second call for the same meeting and child replaces the mark. A plain insert would be
    // refused by the index, as theIndexHoldsWhateverWrites shows.
    segnaPresenza(c(), 1, 1, Presenza::Giustificato);
    QCOMPARE(column(QStringLiteral("select Presenza from CatechesiPresenze where Incontro_id = 1 and Fedele_id = 1")),
             QStringList{"G"});
    // Not marked means that there is no row, so taking a mark back deletes the row instead of
    // writing an empty value.
    cancellaPresenza(c(), 1, 1);
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiPresenze")), 0);
    segnaPresenza(c(), 2, 1, Presenza::Presente);
    // The marks of a meeting go with it, while the other two meetings of the group stay.
    eliminaIncontro(c(), 2);
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiPresenze")), 0);
    QCOMPARE(column(QStringLiteral("select Id from (%1) as t").arg(incontriSql(1))), (QStringList{"1", "3"}));
}

void TestCatechesi::warnsOfMissingBaptismData()
{
    openArchive();
    // The Gufi (2° anno Comunione) prepare for communion too: Ugo is told.
    QStringList shown;
    // Group 0 asks for all the groups of the year given. Each child is written out with D for a
    // missing date and P for a missing parish, then the parish, the place of baptism and the
    // parish's address.
    for (const BattesimoMancante &b : senzaBattesimo(c(), 0, QStringLiteral("2026/2027")))
        shown << QStringLiteral("%1 %2|%3|%4%5|%6|%7 %8|%9")
                     .arg(b.cognome, b.nome, b.nomeGruppo, b.senzaData ? QStringLiteral("D") : QString(),
                          b.senzaParrocchia ? QStringLiteral("P") : QString(), b.parrocchia, b.comune, b.provincia,
                          QStringList{b.indirizzoParrocchia, b.capParrocchia, b.comuneParrocchia}.join(u' ').trimmed());
    // Luca has both date and parish and is not listed. Sara's parish matches this parish's name
    // without regard to case, so its address is filled in. Marco has a date and a place, so only
    // the parish is missing. Piero has no data either, but the Delfini prepare for confirmation.
    QCOMPARE(shown, (QStringList{"BIANCHI Anna|Aquile|DP|| |", "MORO Ugo|Gufi|DP|| |",
                                 "NERI Sara|Aquile|D|parrocchia san marco| |Piazza San Marco 1 10100 Borgo Uno",
                                 "VERDI Marco|Aquile|P||Borgo Due CN|"}));
    // With a group given, the year can be left out: Anna, Sara and Marco.
    QCOMPARE(senzaBattesimo(c(), 1).size(), 3);
    QCOMPARE(senzaBattesimo(c(), 2).size(), 0);
    QCOMPARE(senzaBattesimo(c(), 0, QStringLiteral("2027/2028")).size(), 0);
    // A parish of blanks is no parish.
    c().execute(QStringLiteral("update Fedeli set Batt_Parrocchia = '  ' where Id = 1"));
    // Luca joins the other three: his date is still there, but two blanks count as a missing
    // parish.
    QCOMPARE(senzaBattesimo(c(), 1).size(), 4);
}

void TestCatechesi::theDocumentsLists()
{
    openArchive();
    segnaPresenza(c(), 1, 1, Presenza::Presente);
    segnaPresenza(c(), 2, 2, Presenza::Giustificato);
    QCOMPARE(column(registroGruppoSql(1)), QStringList{"1|2026/2027|Aquile|1° anno Comunione|Sabato|15:00|Oratorio|-"});
    // In order of surname, as in the attendance lists. What the record lacks is shown as null and
    // does not drop the child from the list.
    QCOMPARE(column(registroIscrittiSql(1)),
             (QStringList{"2|BIANCHI|Anna|2018-04-02 00:00:00|-|Lucia Neri|-|-", "4|NERI|Sara|2018-01-01 00:00:00|-|-|-|-",
                          "1|ROSSI|Luca|2018-03-01 00:00:00|Mario|Anna Bianchi|011 1234|-",
                          "3|VERDI|Marco|2018-07-07 00:00:00|-|-|-|-"}));
    const QStringList grid =
        column(QStringLiteral("select Fedele_id, Incontro_id, Presenza from (%1) as t").arg(registroGrigliaSql(1)));
    // One row for each child and meeting, marked or not: 4 children by 3 meetings. A list made
    // from the marks alone would have 2 rows.
    QCOMPARE(grid.size(), 12);
    QCOMPARE(grid.mid(0, 3), (QStringList{"2|1|-", "2|2|G", "2|3|-"}));
    // Three rows a child in order of surname: Anna has rows 0 to 2, Sara 3 to 5, so Luca starts at
    // row 6.
    QCOMPARE(grid.mid(6, 3), (QStringList{"1|1|P", "1|2|-", "1|3|-"}));
    QCOMPARE(column(catechistiSql(1)), QStringList{"1|1|5|GIALLI|Carla|333 1|-|-"});
    // The order follows the path, then the name within the path: Aquile and Orsi on path 1, Gufi
    // on 2, Delfini on 3. The Orsi are listed with 0 children, and the 2 of the Delfini include
    // Elena, whose record is cancelled.
    QCOMPARE(column(QStringLiteral("select Nome, Percorso, Sacramento, Iscritti from (%1) as t")
                        .arg(gruppiSql(QStringLiteral("2026/2027")))),
             (QStringList{"Aquile|1° anno Comunione|Comunione|4", "Orsi|1° anno Comunione|Comunione|0",
                          "Gufi|2° anno Comunione|Comunione|1", "Delfini|Cresima 1° anno|Cresima|2"}));
    // The year becomes part of the SQL text, so an apostrophe in it must be escaped. The query
    // then runs and finds nothing instead of failing on its syntax.
    QCOMPARE(column(QStringLiteral("select Id from (%1) as t").arg(gruppiSql(QStringLiteral("O'Hara")))), QStringList{});

    // Luca also in the Gufi (another path): listed once for the two groups.
    iscrivi(c(), 3, 1, std::nullopt);
    // Five children from two groups, sorted by surname across both. Luca matches twice, in the
    // Aquile and in the Gufi, and keeps the Aquile. Those without baptism data are listed as well,
    // with nulls.
    QCOMPARE(column(QStringLiteral("select Fedele_id, Gruppo, Batt_DataBattesimo, Batt_Parrocchia, BattLuogo, Batt_Vol, "
                                   "Batt_Num, Batt_Pag from (%1) as t")
                        .arg(ammessiPrimaComunioneSql({1, 3}))),
             (QStringList{"2|Aquile|-|-|-|-|-|-", "8|Gufi|-|-|-|-|-|-", "4|Aquile|-|parrocchia san marco|-|-|-|-",
                          "1|Aquile|2018-05-06 00:00:00|San Giorgio|Borgo Due|XII|45|23",
                          "3|Aquile|2018-09-09 00:00:00|-|Borgo Due|-|-|-"}));
    // The groups are taken as given, whatever their path: the Gufi prepare for communion, and Ugo
    // and Luca are listed all the same, with the date of first communion where there is one.
    QCOMPARE(column(QStringLiteral("select Fedele_id, Comun_Data from (%1) as t").arg(ammessiCresimaSql({3}))),
             (QStringList{"8|-", "1|2026-05-10 00:00:00"}));
    // With no group chosen the query must still be valid and give no rows: an empty "in ()" is a
    // syntax error on PostgreSQL.
    QCOMPARE(column(ammessiCresimaSql({})), QStringList{});
}

// The wizard's own search with the group's condition: the group's children
// not cancelled.
void TestCatechesi::theNoticeFilter()
{
    openArchive();
    // The text ends inside its where clause, so what filtroAvvisoGruppo returns has to continue
    // that clause and cannot begin one of its own.
    const QString search = QStringLiteral(
        "SELECT distinct Fedeli.NominativoVisualizzato, Fedeli.DataNascita, Fedeli.Id, Fedeli.CodFiscale FROM Fedeli LEFT "
        "JOIN Comuni ON Fedeli.ComuneResidenza_id = Comuni.ID where Fedeli.Annullato=false");
    QCOMPARE(column(QStringLiteral("select Id from (%1) as t order by Id").arg(search + filtroAvvisoGruppo(1))),
             (QStringList{"1", "2", "3", "4"}));
    // Elena is in the Delfini too, but the condition on Annullato in the search leaves her out.
    QCOMPARE(column(QStringLiteral("select Id from (%1) as t order by Id").arg(search + filtroAvvisoGruppo(2))),
             QStringList{"6"});
}

void TestCatechesi::proposesTheNewYear()
{
    openArchive();
    // Anna is already in a group of the next year.
    c().execute(QStringLiteral("insert into CatechesiGruppi (Id, AnnoPastorale, Nome, Percorso_id) values (20, '2027/2028', "
                               "'Anticipo', 2)"));
    iscrivi(c(), 20, 2, std::nullopt);
    // Works out the next year from the one given and only reads: the groups are counted at the end
    // to show that none was made.
    const PropostaNuovoAnno p = proponiNuovoAnno(c(), QStringLiteral("2026/2027"));
    QCOMPARE(p.annoNuovo, QStringLiteral("2027/2028"));
    QStringList groups;
    for (const GruppoProposto &g : p.gruppi) {
        QStringList children;
        for (const IscrittoProposto &i : g.iscritti)
            children << i.cognome + u' ' + i.nome;
        // The number in brackets is the id of the group already there in the new year, 0 when it
        // has yet to be made. After it come the day, empty for most of the groups, and the number
        // of catechists.
        groups << QStringLiteral("%1: %2 -> %3 (%4) %5 %6: %7")
                      .arg(g.nome, g.percorsoOrigine, g.descrizionePercorso)
                      .arg(g.gruppoEsistente)
                      .arg(g.giorno)
                      .arg(g.catechisti.size())
                      .arg(children.join(QStringLiteral(", ")));
    }
    // Each group moves to the next path of its sacrament, and the Orsi are proposed even with no
    // children. The Anticipo has the year and path of the new Aquile, yet it is not taken for
    // them: a shared path does not make it the same group.
    QCOMPARE(groups,
             (QStringList{"Aquile: 1° anno Comunione -> 2° anno Comunione (0) Sabato 1: NERI Sara, ROSSI Luca, VERDI Marco",
                          "Orsi: 1° anno Comunione -> 2° anno Comunione (0)  0: ",
                          "Delfini: Cresima 1° anno -> Cresima 2° anno (0)  0: BLU Piero"}));
    // Whoever is left out is named with the reason: Anna for her place in the new year, the Gufi
    // because no path follows theirs, Elena for her cancelled record. Ugo goes with his group and
    // has no notice of his own.
    QCOMPARE(p.avvisi, (QStringList{"BIANCHI Anna è già iscritto nel 2027/2028 (gruppo Anticipo): non è riportato.",
                                    "Il gruppo Gufi (2° anno Comunione) non è riportato: è l'ultimo percorso della Comunione.",
                                    "ROSA Elena (gruppo Delfini) ha la scheda annullata: non è riportato."}));
    // "2026" has no next year, for which annoSuccessivo returns an empty text. Here that is an
    // error, not an empty proposal.
    QVERIFY_THROWS_EXCEPTION(SqlError, proponiNuovoAnno(c(), QStringLiteral("2026")));
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiGruppi")), 5);
}

void TestCatechesi::writesTheNewYearOnceAllOrNone()
{
    openArchive();
    PropostaNuovoAnno p = proponiNuovoAnno(c(), QStringLiteral("2026/2027"));
    // The user leaves out the Orsi and Marco.
    p.gruppi.removeAt(1);
    // The children are sorted by surname, so the last of the Aquile is VERDI Marco. Anna is
    // proposed this time, as this archive has no Anticipo.
    p.gruppi[0].iscritti.removeLast();
    // Writes the proposal as the user left it and returns the ids in its order: made[0] is the new
    // Aquile, made[1] the new Delfini.
    const QVector<qint64> made = scriviNuovoAnno(c(), p, QDate(2027, 9, 15));
    QCOMPARE(made.size(), 2);
    // Day, time and place are carried over from the old group; only the year and the path move on,
    // from path 1 to path 2.
    QCOMPARE(column(QStringLiteral("select AnnoPastorale, Nome, Percorso_id, Giorno, Ora, Luogo from CatechesiGruppi where "
                                   "Id = %1")
                        .arg(made[0])),
             QStringList{"2027/2028|Aquile|2|Sabato|15:00|Oratorio"});
    QCOMPARE(column(QStringLiteral("select Fedele_id from CatechesiCatechisti where Gruppo_id = %1").arg(made[0])),
             QStringList{"5"});
    // The enrolment date is the one passed in, not the old one, and consent starts again as false.
    // Marco (3) is missing because he was taken out of the proposal.
    QCOMPARE(column(QStringLiteral("select Fedele_id, AnnoPastorale, Percorso_id, DataIscrizione, ConsensoDati from "
                                   "CatechesiIscritti where Gruppo_id = %1 order by Fedele_id")
                        .arg(made[0])),
             (QStringList{"1|2027/2028|2|2027-09-15 00:00:00|0", "2|2027/2028|2|2027-09-15 00:00:00|0",
                          "4|2027/2028|2|2027-09-15 00:00:00|0"}));
    // Piero alone, on path 4, the second year of confirmation: Elena's cancelled record kept her
    // out of the proposal.
    QCOMPARE(column(QStringLiteral("select Fedele_id, Percorso_id from CatechesiIscritti where Gruppo_id = %1").arg(made[1])),
             QStringList{"6|4"});

    // A second run proposes the same groups, now existing, with only Marco to
    // add; written, it adds him and makes no group.
    PropostaNuovoAnno again = proponiNuovoAnno(c(), QStringLiteral("2026/2027"));
    // The group made by the first run is recognised, so the proposal carries its id and writing it
    // would add to that group.
    QCOMPARE(again.gruppi[0].gruppoEsistente, made[0]);
    QCOMPARE(again.gruppi[0].iscritti.size(), 1);
    QCOMPARE(again.gruppi[0].iscritti[0].fedele, qint64(3));
    const qint64 groups = number(QStringLiteral("select count(*) from CatechesiGruppi"));
    // Marco is enrolled by another computer meanwhile: nothing is written,
    // not even the Orsi, new, proposed before him.
    std::swap(again.gruppi[0], again.gruppi[1]);
    // Puts Marco in the new Delfini after the proposal was read. Their path is 4 and that of the
    // Aquile is 2, so the index would accept both rows: the refusal has to come from
    // scriviNuovoAnno, which looks for an enrolment on any path of the new year.
    iscrivi(c(), made[1], 3, std::nullopt);
    try {
        scriviNuovoAnno(c(), again, QDate(2027, 9, 16));
        QFAIL("a child enrolled meanwhile was enrolled again");
    } catch (const SqlError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("VERDI Marco è già iscritto nel 2027/2028 (gruppo Delfini)")),
                 qPrintable(e.message()));
    }
    // The Orsi come first in the swapped proposal and have no group yet in the new year, so an
    // unchanged count shows that nothing of them was kept.
    QCOMPARE(number(QStringLiteral("select count(*) from CatechesiGruppi")), groups);
    QVERIFY(!c().inTransaction());
}

// Gives the tests a QCoreApplication without a GUI. The class is declared in a .cpp, so the output
// of moc has to be included here, after it.
QTEST_GUILESS_MAIN(TestCatechesi)
#include "tst_catechesi.moc"
