// pievario-sql and the archive on a PostgreSQL server: the technician makes
// the delivered archive there, or copies a file archive, and reads it back.

#include "PgServer.h"
#include "SqliteEngine.h"
#include "TestArchive.h"
#include "ToolRun.h"

#include <QtTest>

// The tests share one server but each creates a database of its own, so none depends on what
// another left behind.
class TestPievarioSqlServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void createsTheDeliveredArchive();
    void copiesAFilledArchiveCounted();
    void refusesADatabaseInUse();
    void runsAnUpdateOnce();

private:
    PgServer m_server;
};

void TestPievarioSqlServer::initTestCase()
{
    // The server has already started with the construction of m_server. Checking it here stops the
    // run at once with the server's own text, since Qt Test runs no test function after a failed
    // initTestCase().
    QVERIFY2(m_server.isValid(), qPrintable(m_server.error()));
}

void TestPievarioSqlServer::createsTheDeliveredArchive()
{
    const QString uri = m_server.createDatabase(QStringLiteral("nuovo"));
    const ToolRun created = runProgram(QStringLiteral("pievario-sql"), {QStringLiteral("--crea"), uri});
    QVERIFY2(created.exitCode == 0, qPrintable(created.err));
    // The tool prints a line for each table, its name and two counts that must agree. The line
    // breaks in the searched text pin the whole line, so that 1 cannot match the start of 10.
    QVERIFY2(created.out.contains(QStringLiteral("\nopzioni\t1\t1\n")), qPrintable(created.out));
    // The table of the archive's identity is in the server's schema.
    QVERIFY2(created.out.contains(QStringLiteral("\nIdentitaArchivio\t0\t0\n")), qPrintable(created.out));
    // The families' tables, the roles delivered.
    QVERIFY2(created.out.contains(QStringLiteral("\nRuoliFamiglia\t6\t6\n")), qPrintable(created.out));
    QVERIFY2(created.out.contains(QStringLiteral("\nFamiglieComponenti\t0\t0\n")), qPrintable(created.out));
    const ToolRun read =
        runProgram(QStringLiteral("pievario-sql"),
                   {uri, QStringLiteral("select Descrizione from TipoEsportazioniCrystalReport order by Numero")});
    QCOMPARE(read.out, QStringLiteral("Descrizione\nAdobe Acrobat (PDF)\nMicrosoft Excel (XLSX)\n"));
    // The dioceses, in the same Italian order as on the file.
    const QString dioceses = QStringLiteral("select Descrizione from Diocesi order by Descrizione");
    const ToolRun onServer = runProgram(QStringLiteral("pievario-sql"), {uri, dioceses});
    // This is the delivered file itself and not a private copy, hence --read-only.
    const ToolRun onFile =
        runProgram(QStringLiteral("pievario-sql"), {TestArchive::deliveredPath(), dioceses, QStringLiteral("--read-only")});
    // One line of header and 225 dioceses.
    QCOMPARE(onServer.out.count(u'\n'), 226);
    // Equal text means equal order too, accents and capitals included.
    QCOMPARE(onServer.out, onFile.out);
    const ToolRun kinds = runProgram(
        QStringLiteral("pievario-sql"),
        {uri, QStringLiteral("select count(*) as n from DiocesiItaliane d inner join Diocesi e on e.Descrizione = d.Descrizione "
                             "where d.Tipo <> 'ordinariato militare'")});
    // The join pairs the two tables by the text of Descrizione, so a name spelt differently in one
    // of them would lower the count.
    QCOMPARE(kinds.out, QStringLiteral("n\n224\n"));
}

void TestPievarioSqlServer::copiesAFilledArchiveCounted()
{
    TestArchive archive;
    {
        // The block closes the engine before the tool opens the same file.
        SqliteEngine file;
        file.open(archive.path(), Engine::Mode::ReadWrite);
        file.execute(QStringLiteral("insert into Clero (Nominativo, Vescovo) values ('Don Èrcole', true)"));
        file.execute(QStringLiteral("insert into IdentitaArchivio (Identita) values ('una-parrocchia')"));
        file.execute(QStringLiteral("insert into Fedeli (Id, Cognome, Nome, Annullato) values (1, 'Rossi', 'Anna', false)"));
        file.execute(QStringLiteral("insert into Famiglie (Id, Nominativo, Annullato) values (1, 'Famiglia Rossi', false)"));
        // Comes last because it refers to the person and the family inserted above, both with the
        // Id 1.
        file.execute(
            QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 1, 1, 1)"));
    }
    const QString uri = m_server.createDatabase(QStringLiteral("copia"));
    const ToolRun copied = runProgram(QStringLiteral("pievario-sql"), {QStringLiteral("--copia"), archive.path(), uri});
    QVERIFY2(copied.exitCode == 0, qPrintable(copied.err));
    QVERIFY2(copied.out.contains(QStringLiteral("\nClero\t1\t1\n")), qPrintable(copied.out));
    // A newly created archive has no row here, as the test above shows; this one came with the
    // copy.
    QVERIFY2(copied.out.contains(QStringLiteral("\nIdentitaArchivio\t1\t1\n")), qPrintable(copied.out));
    QVERIFY2(copied.out.contains(QStringLiteral("\nFamiglie\t1\t1\n")), qPrintable(copied.out));
    QVERIFY2(copied.out.contains(QStringLiteral("\nFamiglieComponenti\t1\t1\n")), qPrintable(copied.out));
    // The unique membership holds on the server too.
    const ToolRun twice = runProgram(
        QStringLiteral("pievario-sql"),
        {uri, QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values (1, 1, 2, 2)")});
    // Family 1 and person 1 repeat while role and position change to 2, so it is the pair that
    // must be refused.
    QVERIFY2(twice.exitCode != 0, qPrintable(twice.out));
    // Progress goes to standard error and leaves the counts on standard output alone.
    QVERIFY(copied.err.contains(QStringLiteral("Copio la tabella Fedeli")));
    const ToolRun read =
        runProgram(QStringLiteral("pievario-sql"),
                   {uri, QStringLiteral("select Nominativo, Vescovo from Clero where Nominativo = 'don ÈRCOLE'")});
    // The search differs from the stored name in the case of plain and accented letters and must
    // still find it. The value true, stored as a server boolean or not, prints as -1, as on the
    // file.
    QCOMPARE(read.out, QStringLiteral("Nominativo\tVescovo\nDon Èrcole\t-1\n"));
}

void TestPievarioSqlServer::refusesADatabaseInUse()
{
    const QString uri = m_server.createDatabase(QStringLiteral("usato"));
    // One empty table that has nothing to do with the archive is enough for the refusal.
    m_server.run(QStringLiteral("CREATE TABLE altro (x int)"), QStringLiteral("usato"));
    const ToolRun refused = runProgram(QStringLiteral("pievario-sql"), {QStringLiteral("--crea"), uri});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("non è vuoto")), qPrintable(refused.err));
}

// The tool asks whether the last statement gives rows before it runs it: on
// the server too, that runs nothing.
void TestPievarioSqlServer::runsAnUpdateOnce()
{
    const QString uri = m_server.createDatabase(QStringLiteral("una"));
    QCOMPARE(runProgram(QStringLiteral("pievario-sql"), {QStringLiteral("--crea"), uri}).exitCode, 0);
    // The increment makes a repeated run visible, which setting a fixed value would hide.
    const ToolRun update =
        runProgram(QStringLiteral("pievario-sql"), {uri, QStringLiteral("update opzioni set TabIniziale = TabIniziale + 1")});
    QVERIFY2(update.exitCode == 0, qPrintable(update.err));
    QCOMPARE(update.err, QStringLiteral("1 riga modificata.\n"));
    const ToolRun script = runProgram(QStringLiteral("pievario-sql"), {uri},
                                      "select * from opzioni;\nupdate opzioni set TabIniziale = TabIniziale + 1;\n");
    // The select before it is silent here but takes number 1, so the update is statement 2.
    QCOMPARE(script.err, QStringLiteral("Istruzione 2: 1 riga modificata.\n"));
    // TabIniziale is delivered as 0 and two updates add 1 each; had either run twice, the value
    // would be above 2.
    QCOMPARE(runProgram(QStringLiteral("pievario-sql"), {uri, QStringLiteral("select TabIniziale from opzioni")}).out,
             QStringLiteral("TabIniziale\n2\n"));
}

QTEST_GUILESS_MAIN(TestPievarioSqlServer)
#include "tst_pievariosql_server.moc"
