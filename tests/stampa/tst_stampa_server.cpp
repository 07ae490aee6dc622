// The report program on an archive kept on a PostgreSQL server: percorso.txt
// names the server, the request is read there and the document made from the
// server's rows; the session only reads, whatever the request's SQL asks.

#include "PageDump.h"
#include "PercorsoFile.h"
#include "PgServer.h"
#include "Platform.h"
#include "PostgresCopy.h"
#include "PostgresEngine.h"
#include "ReadBack.h"
#include "ReportDocument.h"
#include "ReportRun.h"
#include "SqlError.h"
#include "StampaFixture.h"
#include "SteppingClock.h"
#include "TestPlatform.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using Outcome = ReportRun::Outcome;

// Asks the server over a connection of its own, not the one under test, so the number is what
// other sessions see. With no row it gives -1, which no real count can equal.
qint64 count(const QString &uri, const QString &sql)
{
    PostgresEngine server;
    server.open(uri, Engine::Mode::ReadOnly);
    auto rows = server.query(sql);
    return rows->next() ? rows->integer(0) : -1;
}

} // namespace

// One server lasts for the whole class, while the fixture is made anew for each test and data row.
// A test first calls moveToServer(), since that puts the archive on the server and writes the
// percorso.txt a ReportRun reads, and only then starts its run.
class TestStampaServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void documentFromTheServer();
    void connectionOnlyReads();
    void requestThatWritesIsRefused_data();
    void requestThatWritesIsRefused();
    void functionsBeyondReadingAreRefused_data();
    void functionsBeyondReadingAreRefused();
    void longStatementCancelledWithAnnulla();

private:
    // The fixture's archive, with this request, copied to a new database of the
    // server, which percorso.txt then names.
    void moveToServer(const QVariantMap &request);

    PgServer m_server;
    std::unique_ptr<StampaFixture> m_fixture;
    TestPlatform m_platform;
    QString m_uri;
    // Goes on rising across tests because the server outlives them: archivio1, archivio2 and so
    // on, never the same name twice.
    int m_databases = 0;
};

void TestStampaServer::initTestCase()
{
    // A failure here makes QtTest skip the test functions, so without a server there is one clear
    // error instead of one for each test.
    QVERIFY2(m_server.isValid(), qPrintable(m_server.error()));
}

void TestStampaServer::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestStampaServer::moveToServer(const QVariantMap &request)
{
    // The request goes into the file before the copy, which carries it to the server with the
    // other tables. A change made to the file after the copy does not get there.
    m_fixture->writeCatalogueRequest(6, 1, request);
    m_uri = m_server.createDatabase(QStringLiteral("archivio%1").arg(++m_databases));
    PostgresCopy::copy(m_fixture->archivePath(), m_uri);
    // The file closes when this object goes out of scope, so the address is fully written before
    // the caller starts its run.
    QFile percorso(StampaFixture::programFile(PercorsoFile::fileName()));
    QVERIFY(percorso.open(QIODevice::WriteOnly));
    percorso.write(PercorsoFile::contentFor(m_uri));
}

void TestStampaServer::documentFromTheServer()
{
    // The parish's signatory goes to the server with the archive.
    m_fixture->archive().execute(QStringLiteral("insert into ParrocchiaFirma (Parrocchia_Id, TitoloFirmatario) select Id, "
                                                "'L''Amministratore parrocchiale' from Parrocchia"));
    moveToServer({{QStringLiteral("Setup"), false}});
    // The file changes after the copy: the document shows the server's rows.
    m_fixture->archive().execute(QStringLiteral("update Fedeli set Nome = 'GIUSEPPE' where Id = 1"));
    ReportRun run;
    QCOMPARE(run.start(), Outcome::Preview);
    const QString dump = PageDump::dump(*run.document());
    // Rows taken from the file would give GIUSEPPE here in place of MARIO.
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("battezzato")),
             QStringList{QStringLiteral("ROSSI MARIO")});
    QCOMPARE(ReadBack::dumpItems(dump, QStringLiteral("image"), QStringLiteral("logo")).size(), 1);
    // The doubled apostrophe of the insert is a single one in the stored text, and so in the
    // document.
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("parroco")),
             QStringList{QStringLiteral("L'Amministratore parrocchiale")});
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaServer::connectionOnlyReads()
{
    moveToServer({{QStringLiteral("Setup"), false}});
    ReportRun run;
    // The steps are called one by one, instead of through start(), to get an open connection the
    // test can send its own statement to.
    QVERIFY(run.readArchivePath());
    run.openArchive();
    try {
        run.connection().execute(QStringLiteral("DELETE FROM Fedeli"));
        QFAIL("the report program's connection wrote the archive");
    } catch (const SqlError &error) {
        // The kind is checked too, so that a DELETE failing for another reason, such as a missing
        // table, does not pass for a refusal.
        QCOMPARE(error.kind(), SqlError::Kind::ReadOnly);
    }
    QCOMPARE(count(m_uri, QStringLiteral("select count(*) from Fedeli")), 6);
}

void TestStampaServer::requestThatWritesIsRefused_data()
{
    QTest::addColumn<QString>("first");
    // Empty when one sub-report is enough. In the last row the third argument of set_config, 1 =
    // 0, is false: the setting would last for the session and not just for the transaction, and so
    // still hold when the second query comes.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal");
    const QString check = QStringLiteral("non si limita a leggere");
    QTest::newRow("delete") << QStringLiteral("DELETE * FROM Fedeli") << QString() << check;
    // The write sits inside a statement that begins with WITH and ends as a SELECT, and the
    // message expected is a different one from the plain DELETE's.
    QTest::newRow("update in a common table expression")
        << QStringLiteral("WITH x AS (UPDATE Fedeli SET Cognome = 'X' RETURNING Id) SELECT * FROM x") << QString()
        << QStringLiteral("si può solo leggere");
    // The first sub-report would turn the session's read-only setting off; the
    // second then try to write.
    QTest::newRow("read-only turned off, then a write")
        << QStringLiteral("SELECT set_config('default_transaction_read_only', 'off', 1 = 0) AS Logo")
        << QStringLiteral("UPDATE Fedeli SET Cognome = 'X'") << check;
}

void TestStampaServer::requestThatWritesIsRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refusal);
    QVariantMap request = {{QStringLiteral("Setup"), false}, {QStringLiteral("QuerySottoreport1"), first}};
    if (!second.isEmpty())
        request.insert(QStringLiteral("QuerySottoreport2"), second);
    moveToServer(request);
    // The answer is set before start(), which shows its failure in a message and returns only once
    // that is answered.
    m_platform.messages().answer(QMessageBox::Ok);
    ReportRun run;
    QCOMPARE(run.start(), Outcome::Failed);
    QVERIFY2(run.errorMessage().contains(refusal), qPrintable(run.errorMessage()));
    // One count covers both kinds of write: a DELETE that went through would leave 0 rows, and so
    // would an UPDATE, as every surname would then be 'X'.
    QCOMPARE(count(m_uri, QStringLiteral("select count(*) from Fedeli where Cognome <> 'X'")), 6);
}

void TestStampaServer::functionsBeyondReadingAreRefused_data()
{
    // Only the first two statements have a place for the process number; arg() leaves the text of
    // the others as it is.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("function");
    // %1 is the server's process of another computer's session.
    QTest::newRow("another session ended") << QStringLiteral("SELECT pg_terminate_backend(%1) AS Logo")
                                           << QStringLiteral("pg_terminate_backend");
    // Schema and capitals are there on purpose: the refusal must still give the bare name in lower
    // case.
    QTest::newRow("another session's statement cancelled")
        << QStringLiteral("SELECT pg_catalog.PG_CANCEL_BACKEND(%1) AS Logo") << QStringLiteral("pg_cancel_backend");
    QTest::newRow("ten minutes asleep") << QStringLiteral("SELECT pg_sleep(600) AS Logo") << QStringLiteral("pg_sleep");
    // The sleep is only text inside an argument, so the function to be named is the outer one that
    // would run it.
    QTest::newRow("asleep inside a text run as SQL")
        << QStringLiteral("SELECT query_to_xml('select pg_sleep(600)', true, false, '') AS Logo")
        << QStringLiteral("query_to_xml");
    // A session-level advisory lock is not released when a transaction ends, and a read-only
    // transaction does not prevent it.
    QTest::newRow("a lock held for the session")
        << QStringLiteral("SELECT pg_advisory_lock(1) AS Logo") << QStringLiteral("pg_advisory_lock");
}

// Refused before it runs, naming the function: another computer's session
// goes on, and no statement of the request reached the server.
void TestStampaServer::functionsBeyondReadingAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, function);
    moveToServer({{QStringLiteral("Setup"), false}});
    // Plays the other computer: it stays connected during the whole run, and its process is the
    // target of the first two rows.
    PostgresEngine other;
    other.open(m_uri, Engine::Mode::ReadWrite);
    auto pid = other.query(QStringLiteral("SELECT pg_backend_pid()"));
    QVERIFY(pid->next());
    m_fixture->archive().close();
    PostgresEngine setup;
    setup.open(m_uri, Engine::Mode::ReadWrite);
    // The process number exists only once the other session is open, after the copy, so the query
    // is written straight into the request on the server.
    setup.execute(QStringLiteral("UPDATE TempStampa SET QuerySottoreport1 = ?"), {sql.arg(pid->integer(0))});
    m_platform.messages().answer(QMessageBox::Ok);

    ReportRun run;
    QCOMPARE(run.start(), Outcome::Failed);
    // The comma closes the name, so a longer one that merely begins the same way would not match.
    QVERIFY2(run.errorMessage().contains(QStringLiteral("la funzione %1,").arg(function)), qPrintable(run.errorMessage()));
    // An answer on the connection opened before the run shows that its session was not ended.
    QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Fedeli"))->next(), true);
}

// A statement that would run for hours, stopped with "Annulla": the run ends
// quietly and the server no longer runs it. The session carries the limit.
void TestStampaServer::longStatementCancelledWithAnnulla()
{
    // Three series of 100000 joined without a condition make 10^15 rows to count, far more than
    // could finish before the button is pressed.
    moveToServer(
        {{QStringLiteral("Setup"), false},
         {QStringLiteral("QuerySottoreport1"), QStringLiteral("SELECT count(*) AS Logo FROM generate_series(1, 100000) a, "
                                                              "generate_series(1, 100000) b, generate_series(1, 100000) c")}});
    ReportRun run;
    QVERIFY(run.readArchivePath());
    run.openArchive();
    // The limits are read from the run's own session. The server writes them in their largest
    // whole unit, hence 5min and not 300000.
    auto limits = run.connection().query(QStringLiteral("SELECT current_setting('statement_timeout'), "
                                                        "current_setting('client_connection_check_interval')"));
    QVERIFY(limits->next());
    QCOMPARE(limits->text(0), QStringLiteral("5min"));
    QCOMPARE(limits->text(1), QStringLiteral("5s"));
    // The result is let go before release() closes the connection it came from.
    limits.reset();
    run.release();

    SteppingClock clock(ProgressWindow::showAfterMs);
    // Platform is given the address of a local object, so the fixture's clock is put back after
    // the run, before this one is destroyed.
    Platform::setClock(&clock);
    // A QVERIFY that fails inside the lambda leaves only the lambda. This flag stays false then,
    // and the check after the run notices it.
    bool pressed = false;
    // Fires only when events are processed, which happens inside start(), so the click lands while
    // the run is under way.
    QTimer::singleShot(0, [&] {
        ProgressWindow *window = shownProgress();
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
        pressed = true;
    });
    // Ended, not Failed: stopping on request is no error, and no message may appear either.
    QCOMPARE(run.start(), Outcome::Ended);
    Platform::setClock(&m_platform.clock());
    QVERIFY(pressed);
    QVERIFY(m_platform.messages().log().isEmpty());
    PostgresEngine watcher;
    watcher.open(m_server.socketUri(QStringLiteral("postgres")), Engine::Mode::ReadOnly);
    // pg_stat_activity lists the sessions of all databases, so connecting to postgres is enough.
    // The watcher's own query contains the word it looks for and has to leave itself out by its
    // pid.
    auto running = watcher.query(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                                "AND strpos(query, 'generate_series') > 0 AND pid <> pg_backend_pid()"));
    QVERIFY(running->next());
    QCOMPARE(running->integer(0), 0);
}

QTEST_MAIN(TestStampaServer)
#include "tst_stampa_server.moc"
