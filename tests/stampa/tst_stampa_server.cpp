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
#include "TestPlatform.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

using Outcome = ReportRun::Outcome;

qint64 count(const QString &uri, const QString &sql)
{
    PostgresEngine server;
    server.open(uri, Engine::Mode::ReadOnly);
    auto rows = server.query(sql);
    return rows->next() ? rows->integer(0) : -1;
}

} // namespace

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

private:
    // The fixture's archive, with this request, copied to a new database of the
    // server, which percorso.txt then names.
    void moveToServer(const QVariantMap &request);

    PgServer m_server;
    std::unique_ptr<StampaFixture> m_fixture;
    TestPlatform m_platform;
    QString m_uri;
    int m_databases = 0;
};

void TestStampaServer::initTestCase()
{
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
    m_fixture->writeCatalogueRequest(6, 1, request);
    m_uri = m_server.createDatabase(QStringLiteral("archivio%1").arg(++m_databases));
    PostgresCopy::copy(m_fixture->archivePath(), m_uri);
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
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("battezzato")),
             QStringList{QStringLiteral("ROSSI MARIO")});
    QCOMPARE(ReadBack::dumpItems(dump, QStringLiteral("image"), QStringLiteral("logo")).size(), 1);
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("parroco")),
             QStringList{QStringLiteral("L'Amministratore parrocchiale")});
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaServer::connectionOnlyReads()
{
    moveToServer({{QStringLiteral("Setup"), false}});
    ReportRun run;
    QVERIFY(run.readArchivePath());
    run.openArchive();
    try {
        run.connection().execute(QStringLiteral("DELETE FROM Fedeli"));
        QFAIL("the report program's connection wrote the archive");
    } catch (const SqlError &error) {
        QCOMPARE(error.kind(), SqlError::Kind::ReadOnly);
    }
    QCOMPARE(count(m_uri, QStringLiteral("select count(*) from Fedeli")), 6);
}

void TestStampaServer::requestThatWritesIsRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("delete") << QStringLiteral("DELETE * FROM Fedeli") << QString();
    QTest::newRow("update in a common table expression")
        << QStringLiteral("WITH x AS (UPDATE Fedeli SET Cognome = 'X' RETURNING Id) SELECT * FROM x") << QString();
    // The first sub-report turns the session's read-only setting off; the
    // second then tries to write.
    QTest::newRow("read-only turned off, then a write")
        << QStringLiteral("SELECT set_config('default_transaction_read_only', 'off', 1 = 0) AS Logo")
        << QStringLiteral("UPDATE Fedeli SET Cognome = 'X'");
}

void TestStampaServer::requestThatWritesIsRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVariantMap request = {{QStringLiteral("Setup"), false}, {QStringLiteral("QuerySottoreport1"), first}};
    if (!second.isEmpty())
        request.insert(QStringLiteral("QuerySottoreport2"), second);
    moveToServer(request);
    m_platform.messages().answer(QMessageBox::Ok);
    ReportRun run;
    QCOMPARE(run.start(), Outcome::Failed);
    QVERIFY2(run.errorMessage().contains(QStringLiteral("si può solo leggere")), qPrintable(run.errorMessage()));
    QCOMPARE(count(m_uri, QStringLiteral("select count(*) from Fedeli where Cognome <> 'X'")), 6);
}

QTEST_MAIN(TestStampaServer)
#include "tst_stampa_server.moc"
