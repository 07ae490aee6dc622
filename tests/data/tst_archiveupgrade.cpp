// An archive made by an earlier build (no Soppresso column, no ceased
// municipalities, seven dioceses) brought up to this build once, left alone
// when up to date or on a database server, and left as it was when the upgrade
// is refused.

#include "ArchiveUpgrade.h"
#include "Fixture.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QtTest>

// Runs the upgrade on a private copy of the delivered archive that each test first makes older by
// dropping tables or columns. The tests compare the list that upgradeArchive() returns, which
// names the steps done, and then the contents, often against the delivered archive opened
// read-only. Several call it a second time and expect an empty list, since an upgraded archive
// must not be changed again at the next start. The connection and the archive file are shared
// members, renewed by init() before each test, so no test sees another's changes.
class TestArchiveUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void bringsAnEarlierArchiveUpOnce();
    void keepsTheUsersMunicipalitiesApartFromTheCeased();
    void bringsTheDiocesesKeepingTheUsersRowsAndKeys();
    void theDeliveredDiocesesAreInTheItalianOrder();
    void bringsTheSignatorysTitleTable();
    void leavesAnUpToDateArchiveUnwritten();
    void anArchiveOfAnEarlierBuildGetsAnIdentityOfItsOwn();
    void anArchiveOfTheLastBuildGetsTheFamilies();
    void leavesAServerArchiveAlone();
    void aRefusedUpgradeLeavesTheArchiveAsItWas_data();
    void aRefusedUpgradeLeavesTheArchiveAsItWas();

private:
    void makeEarlierArchive();
    QStringList ceased(Engine &engine);
    static QStringList texts(Engine &engine, const QString &sql);
    qint64 number(const QString &sql);
    bool hasColumn();

    // Declared before the engine on purpose of order: members are destroyed in reverse, so the
    // connection goes before the archive it has open.
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
};

void TestArchiveUpgrade::init()
{
    // The previous test's connection is closed before its archive is replaced, because the
    // assignment below destroys the old TestArchive.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
}

// The delivered archive as an earlier build made it, with one municipality the
// user added there.
void TestArchiveUpgrade::makeEarlierArchive()
{
    // The order matters. The ceased rows are found through Soppresso, so they go before the column
    // does. SQLite's sqlite_sequence remembers the highest ID ever given, so it is set back before
    // the insert; otherwise 'Borgo Nuovo' would get an ID above the deleted ceased ones, which an
    // earlier archive could not have.
    runStatements(m_engine,
                  {QStringLiteral("delete from Comuni where Soppresso is not null"),
                   QStringLiteral("alter table Comuni drop column Soppresso"),
                   QStringLiteral("update sqlite_sequence set seq = (select max(ID) from Comuni) where name = 'Comuni'"),
                   QStringLiteral("insert into Comuni (Comune, Provincia) values ('Borgo Nuovo', 'TO')")});
    QVERIFY(!hasColumn());
}

// Joins the fields of each ceased municipality with '|' and sorts by ID, so two archives can be
// compared as plain lists. It needs the Soppresso column: on an archive without it the query
// raises SqlError.
QStringList TestArchiveUpgrade::ceased(Engine &engine)
{
    QStringList rows;
    auto cursor = engine.query(QStringLiteral("select ID, Comune, Provincia, CODICE_F, Soppresso from Comuni "
                                              "where Soppresso is not null order by ID"));
    while (cursor->next())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(cursor->text(0), cursor->text(1), cursor->text(2), cursor->text(3), cursor->text(4));
    return rows;
}

// Collects the first column only; a caller that wants more joins the columns in the SQL, as in Id
// || '|' || Descrizione.
QStringList TestArchiveUpgrade::texts(Engine &engine, const QString &sql)
{
    QStringList rows;
    auto cursor = engine.query(sql);
    while (cursor->next())
        rows << cursor->text(0);
    return rows;
}

// Reads the first column of the first row without checking that there is one, so the query must
// yield a row. A count or a max does so even on an empty table.
qint64 TestArchiveUpgrade::number(const QString &sql)
{
    auto cursor = m_engine.query(sql);
    cursor->next();
    return cursor->integer(0);
}

bool TestArchiveUpgrade::hasColumn()
{
    try {
        // SQLite refuses a statement that names an unknown column, and that refusal is the answer.
        // Whether a row comes back does not matter.
        m_engine.query(QStringLiteral("select Soppresso from Comuni"))->next();
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

void TestArchiveUpgrade::bringsAnEarlierArchiveUpOnce()
{
    makeEarlierArchive();
    // Counted after the ceased rows were removed and with the user's own row included, so the
    // total expected below is this number plus 1930.
    const qint64 before = number(QStringLiteral("select count(*) from Comuni"));

    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{QStringLiteral("i comuni soppressi")});
    SqliteEngine delivered;
    delivered.open(TestArchive::deliveredPath(), Engine::Mode::ReadOnly);
    const QStringList expected = ceased(delivered);
    // The size is checked first, so that two empty lists cannot pass as equal.
    QCOMPARE(expected.size(), 1930);
    QCOMPARE(ceased(m_engine), expected);
    QVERIFY(expected.contains(QStringLiteral("102238|Castelnuovo d'Istria|FU|C238|1947-09-16 00:00:00")));
    QCOMPARE(number(QStringLiteral("select count(*) from Comuni")), before + 1930);

    // The next start finds nothing to do.
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{});
    QCOMPARE(ceased(m_engine), expected);
}

void TestArchiveUpgrade::keepsTheUsersMunicipalitiesApartFromTheCeased()
{
    makeEarlierArchive();
    // The key is noted before the upgrade, because other records may point to it and it must not
    // change.
    const qint64 own = number(QStringLiteral("select ID from Comuni where Comune = 'Borgo Nuovo'"));
    ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path());
    runStatements(m_engine, {QStringLiteral("insert into Comuni (Comune, Provincia) values ('Borgo Secondo', 'TO')")});

    QCOMPARE(number(QStringLiteral("select ID from Comuni where Comune = 'Borgo Nuovo' and Soppresso is null")), own);
    // The user's row keeps its low ID, well apart from the ceased ones, such as 102238 for
    // Castelnuovo d'Istria.
    QVERIFY(own < 100000);
    // A municipality added after the upgrade must be numbered above the highest ceased ID, so it
    // cannot collide with one of them.
    QVERIFY(number(QStringLiteral("select ID from Comuni where Comune = 'Borgo Secondo' and Soppresso is null"))
            > number(QStringLiteral("select max(ID) from Comuni where Soppresso is not null")));
}

void TestArchiveUpgrade::bringsTheDiocesesKeepingTheUsersRowsAndKeys()
{
    // The seven dioceses an earlier build delivered, one of them renamed by
    // the user, and one the user added; a baptism points to Torino's key.
    runStatements(m_engine, {QStringLiteral("drop table DiocesiItaliane"), QStringLiteral("delete from Diocesi"),
                             QStringLiteral("insert into Diocesi (Id, Descrizione) values (1, 'Roma'), (2, 'Milano'), "
                                            "(3, 'TORINO'), (4, 'Napoli'), (5, 'Firenze'), (6, 'Venezia'), "
                                            "(7, 'Palermo'), (8, 'Diocesi di Casa Mia')"),
                             QStringLiteral("insert into Fedeli (Cognome, Batt_Diocesi_Id) values ('Rossi', 3)")});
    // Keys and names are noted together, so both a renumbered row and a renamed one would show in
    // the comparison after the upgrade.
    const QStringList own = texts(m_engine, QStringLiteral("select Id || '|' || Descrizione from Diocesi order by Id"));

    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{QStringLiteral("le diocesi italiane")});
    QCOMPARE(texts(m_engine, QStringLiteral("select Id || '|' || Descrizione from Diocesi where Id <= 8 order by Id")), own);
    // Of the 225 delivered names 7 are already there, so 218 are added to the user's 8 rows, which
    // makes 226. 'TORINO' has to count as Torino despite the capitals; a second Torino would make
    // 227.
    QCOMPARE(number(QStringLiteral("select count(*) from Diocesi")), 226);
    // The baptism still reaches its diocese through key 3, and the name is still spelled as the
    // user left it.
    QCOMPARE(texts(m_engine, QStringLiteral("select d.Descrizione from Fedeli f inner join Diocesi d on d.Id = f.Batt_Diocesi_Id "
                                            "where f.Cognome = 'Rossi'")),
             QStringList{QStringLiteral("TORINO")});
    // The names the archive lacked, after the user's rows, in the delivered order.
    SqliteEngine delivered;
    delivered.open(TestArchive::deliveredPath(), Engine::Mode::ReadOnly);
    QStringList missing = texts(delivered, QStringLiteral("select Descrizione from DiocesiItaliane order by Id"));
    QCOMPARE(missing.size(), 225);
    // Taking out the seven names the archive already had leaves the ones the upgrade must add. A
    // name missing from the delivered list fails here.
    for (const char *old : {"Roma", "Milano", "Torino", "Napoli", "Firenze", "Venezia", "Palermo"})
        QVERIFY(missing.removeOne(QLatin1String(old)));
    QCOMPARE(texts(m_engine, QStringLiteral("select Descrizione from Diocesi where Id > 8 order by Id")), missing);
    QCOMPARE(texts(m_engine, QStringLiteral("select Descrizione || Tipo from DiocesiItaliane order by Id")),
             texts(delivered, QStringLiteral("select Descrizione || Tipo from DiocesiItaliane order by Id")));

    // A diocese the user deletes afterwards is not brought back.
    runStatements(m_engine, {QStringLiteral("delete from Diocesi where Descrizione = 'Volterra'")});
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{});
    // One less than the 226 above: the second upgrade did not put Volterra back.
    QCOMPARE(number(QStringLiteral("select count(*) from Diocesi")), 225);
}

void TestArchiveUpgrade::theDeliveredDiocesesAreInTheItalianOrder()
{
    SqliteEngine delivered;
    delivered.open(TestArchive::deliveredPath(), Engine::Mode::ReadOnly);
    const QStringList byKey = texts(delivered, QStringLiteral("select Descrizione from Diocesi order by Id"));
    QCOMPARE(byKey.size(), 225);
    // Sorting by name must give the same list as sorting by key, so the keys themselves follow the
    // alphabetical order.
    QCOMPARE(texts(delivered, QStringLiteral("select Descrizione from Diocesi order by Descrizione")), byKey);
    // 224 dioceses and the one military ordinariate checked below make up the 225.
    QCOMPARE(number(QStringLiteral("select count(*) from DiocesiItaliane where Tipo <> 'ordinariato militare'")), 224);
    QCOMPARE(texts(delivered, QStringLiteral("select Descrizione from DiocesiItaliane where Tipo = 'ordinariato militare'")),
             QStringList{QStringLiteral("Ordinariato militare per l'Italia")});
    // Accented and apostrophed names where an Italian reader looks for them.
    QVERIFY(byKey.indexOf(QStringLiteral("L'Aquila")) < byKey.indexOf(QStringLiteral("La Spezia-Sarzana-Brugnato")));
    QVERIFY(byKey.indexOf(QStringLiteral("Acerenza")) < byKey.indexOf(QStringLiteral("Acerra")));
}

// An archive of a build before the signatory's title gets its table, empty (the
// documents then print "Il Parroco"), and the parish's row is left as it was.
void TestArchiveUpgrade::bringsTheSignatorysTitleTable()
{
    runStatements(m_engine, {QStringLiteral("drop table ParrocchiaFirma"),
                             QStringLiteral("update Parrocchia set RagioneSociale = 'Parrocchia di San Rocco'")});
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()),
             QStringList{QStringLiteral("il titolo di chi firma i documenti")});
    QCOMPARE(number(QStringLiteral("select count(*) from ParrocchiaFirma")), 0);
    // A title is entered between the two upgrades, so the final count of 1 shows that the second
    // one did not make the table afresh. The doubled apostrophe is SQL's way of writing one inside
    // a literal.
    runStatements(m_engine, {QStringLiteral("insert into ParrocchiaFirma (Parrocchia_Id, TitoloFirmatario) values (1, "
                                            "'L''Amministratore parrocchiale')")});
    QCOMPARE(number(QStringLiteral("select count(*) from Parrocchia where RagioneSociale = 'Parrocchia di San Rocco'")), 1);
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{});
    QCOMPARE(number(QStringLiteral("select count(*) from ParrocchiaFirma")), 1);
}

void TestArchiveUpgrade::leavesAnUpToDateArchiveUnwritten()
{
    // A read-only connection refuses any write transaction.
    SqliteEngine delivered;
    delivered.open(TestArchive::deliveredPath(), Engine::Mode::ReadOnly);
    // A step that tried to write would raise SqlError here, so an empty list also means that no
    // write was attempted.
    QCOMPARE(ArchiveUpgrade::upgradeArchive(delivered, TestArchive::deliveredPath()), QStringList{});
}

// The records of the copies name the archive by an identity it stores: two
// archives of an earlier build, even copies of one file, get each its own.
void TestArchiveUpgrade::anArchiveOfAnEarlierBuildGetsAnIdentityOfItsOwn()
{
    TestArchive secondArchive;
    QVERIFY(secondArchive.isValid());
    SqliteEngine second;
    second.open(secondArchive.path(), Engine::Mode::ReadWrite);
    QStringList identities;
    // Both archives lose their identity and are upgraded in the same way, so the difference
    // checked at the end can come only from the upgrade.
    for (SqliteEngine *engine : {&m_engine, &second}) {
        runStatements(*engine, {QStringLiteral("drop table IdentitaArchivio")});
        QCOMPARE(ArchiveUpgrade::upgradeArchive(*engine, m_archive->path()),
                 QStringList{QStringLiteral("l'identità dell'archivio")});
        // The second upgrade must do nothing, or the archive would change its identity at each
        // start.
        QCOMPARE(ArchiveUpgrade::upgradeArchive(*engine, m_archive->path()), QStringList{});
        auto rows = engine->query(QStringLiteral("select Identita from IdentitaArchivio"));
        QVERIFY(rows->next());
        identities << rows->text(0);
        // Exactly one row: with two, the archive would have no single identity.
        QVERIFY(!rows->next());
    }
    QVERIFY(!identities[0].isEmpty());
    QVERIFY(identities[0] != identities[1]);
}

// The archive of the build before the families: its four tables made, the roles
// delivered, what the user kept untouched; the next start does nothing.
void TestArchiveUpgrade::anArchiveOfTheLastBuildGetsTheFamilies()
{
    // The six faithful are entered before the tables are dropped, so they stand for data the user
    // already had; the count below must find them still there.
    insertSixFaithful(m_engine);
    runStatements(m_engine, {QStringLiteral("drop table FamiglieComponenti"), QStringLiteral("drop table Famiglie"),
                             QStringLiteral("drop table RuoliFamiglia"), QStringLiteral("drop table ZoneParrocchia")});
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{QStringLiteral("le famiglie")});
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, m_archive->path()), QStringList{});
    QStringList roles;
    auto rows = m_engine.query(QStringLiteral("select Id, Descrizione from RuoliFamiglia order by Id"));
    while (rows->next())
        roles << rows->text(0) + u' ' + rows->text(1);
    QCOMPARE(roles, (QStringList{"1 Capofamiglia", "2 Coniuge", "3 Figlio/a", "4 Genitore", "5 Nonno/a", "6 Altro"}));
    QCOMPARE(number(QStringLiteral("select count(*) from Fedeli")), 6);
    // The tables as the delivered archive has them, indexes included.
    SqliteEngine delivered;
    delivered.open(TestArchive::deliveredPath(), Engine::Mode::ReadOnly);
    // In sqlite_master tbl_name is the table an index belongs to, so this picks the indexes along
    // with the tables. Sorting by name before joining makes the text independent of the order of
    // creation, and group_concat skips the automatic indexes, whose sql is NULL.
    const QString schema = QStringLiteral("select group_concat(sql, ';') from (select sql from sqlite_master where "
                                          "tbl_name in ('Famiglie', 'FamiglieComponenti', 'RuoliFamiglia', 'ZoneParrocchia') "
                                          "order by name)");
    auto upgraded = m_engine.query(schema), made = delivered.query(schema);
    QVERIFY(upgraded->next() && made->next());
    // Makes sure that the text being compared really includes the indexes; otherwise the equality
    // below could hold without them.
    QVERIFY(made->text(0).contains(QStringLiteral("CREATE UNIQUE INDEX FamiglieComponenti_Fedele")));
    QCOMPARE(upgraded->text(0), made->text(0));
}

void TestArchiveUpgrade::leavesAServerArchiveAlone()
{
    makeEarlierArchive();
    // The engine is still the local SQLite one, and its archive does lack the column. The server
    // address passed as the path is therefore what keeps the upgrade from running.
    QCOMPARE(ArchiveUpgrade::upgradeArchive(m_engine, QStringLiteral("postgresql://ufficio@server/pievario")), QStringList{});
    QVERIFY(!hasColumn());
}

void TestArchiveUpgrade::aRefusedUpgradeLeavesTheArchiveAsItWas_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("extraStep");
    // 102238 is the ID of Castelnuovo d'Istria among the ceased, so bringing them in collides with
    // the user's row.
    QTest::newRow("a municipality of the user holds a ceased one's ID")
        << QStringList{QStringLiteral("insert into Comuni (ID, Comune, Provincia) values (102238, 'Casa Mia', 'TO')")} << false;
    // Nothing is entered beforehand: here the real steps succeed, and the refusal comes from a
    // step added after them.
    QTest::newRow("a step done before the refused one is undone") << QStringList{} << true;
}

void TestArchiveUpgrade::aRefusedUpgradeLeavesTheArchiveAsItWas()
{
    QFETCH(QStringList, before);
    QFETCH(bool, extraStep);
    makeEarlierArchive();
    runStatements(m_engine, before);
    // Counted after the rows of the test case are in, so the user's row is part of what must
    // survive.
    const qint64 rows = number(QStringLiteral("select count(*) from Comuni"));

    QList<ArchiveUpgrade::Step> steps = ArchiveUpgrade::steps();
    if (extraStep) {
        // The added step looks for a column Comuni does not have, so it counts as still to be
        // done, and its insert then fails because ID 1 is taken. Being last, it is refused after
        // the ceased municipalities were brought in.
        steps.append({QStringLiteral("una prova"), QStringLiteral("select Nulla from Comuni"),
                      [] { return QStringList{QStringLiteral("insert into Comuni (ID, Comune) values (1, 'Doppio')")}; }});
    }
    try {
        // Calls upgrade() directly because it takes the list of steps, which upgradeArchive() does
        // not.
        ArchiveUpgrade::upgrade(m_engine, steps);
        QFAIL("the upgrade was not refused");
    } catch (const SqlError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("non si è potuto aggiornare")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("è rimasto com'era")), qPrintable(e.message()));
        // The message names the step that was refused in brackets, not simply the first one that
        // ran.
        QVERIFY2(e.message().contains(extraStep ? QStringLiteral("(una prova)") : QStringLiteral("(i comuni soppressi)")),
                 qPrintable(e.message()));
    }
    // In SQLite adding a column is part of the transaction like any insert, so undoing the upgrade
    // takes the column away as well as the rows.
    QVERIFY(!hasColumn());
    QCOMPARE(number(QStringLiteral("select count(*) from Comuni")), rows);
    // A transaction left open would keep the archive locked and make the next one fail to begin.
    QVERIFY(!m_engine.inTransaction());
}

// No window is used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestArchiveUpgrade)
#include "tst_archiveupgrade.moc"
