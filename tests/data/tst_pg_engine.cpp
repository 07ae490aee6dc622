// The archive on a PostgreSQL server behind the engine the programs use: text
// compared as on the file, the dataset's filter, sort and optimistic store,
// counters, the copy of a filled archive, the read-only connection of Stampa,
// and the server's failures said in Italian without the password.

#include "ArchiveEngine.h"
#include "Dataset.h"
#include "Field.h"
#include "Fixture.h"
#include "PgServer.h"
#include "PostgresCopy.h"
#include "PostgresEngine.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"
#include "Transaction.h"

#include <QtTest>

namespace {

QStringList column(Engine &engine, const QString &sql)
{
    QStringList out;
    auto cursor = engine.query(sql);
    while (cursor->next())
        out.append(cursor->kind(0) == ValueKind::Null ? QStringLiteral("<null>") : cursor->text(0));
    return out;
}

SqlError errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SqlError &e) {
        return e;
    }
    return SqlError(QStringLiteral("nessun errore"), SqlError::Kind::Other, -1);
}

} // namespace

class TestPgEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void textComparesAsOnTheFile_data();
    void textComparesAsOnTheFile();
    void valuesReadBackAsOnTheFile();
    void municipalitiesInTheSameOrder();
    void nullsInTheSameOrder_data();
    void nullsInTheSameOrder();
    void countersGoOnAfterTheHighest();
    void updateScriptDefinitionsKeepTheirSpelling();
    void datasetFiltersSortsAndStores();
    void secondEditorOfARowIsRefused();
    void nulCharacterRefusedOnTheServer_data();
    void nulCharacterRefusedOnTheServer();
    void triggersRulesAndViewsAreListed();
    void pictureStoredAgainAfterItsFirstStore();
    void copyOfAFilledArchiveIsCounted();
    void copyIntoADatabaseInUseChangesNothing();
    void readOnlyConnectionRefusesWrites();
    void refusedStatementLeavesNothingHalfWritten();
    void unreachableServerIsNamed();
    void wrongPasswordIsRefusedWithoutShowingIt();
    void lostConnectionIsToldAndMadeAgain();

private:
    PgServer m_server{PgServer::Listen::SocketAndTcp};
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_file;
    ArchiveEngine m_engine;
    QString m_uri;
    int m_databases = 0;
};

void TestPgEngine::initTestCase()
{
    QVERIFY2(m_server.isValid(), qPrintable(m_server.error()));
}

// A filled archive on the file and its copy in a new database of the server.
void TestPgEngine::init()
{
    m_engine.close();
    m_file.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_file.open(m_archive->path(), Engine::Mode::ReadWrite);
    insertSixFaithful(m_file);
    // The copy is made once; every test starts from a database made from it.
    if (m_databases == 0)
        PostgresCopy::copy(m_archive->path(), m_server.createDatabase(QStringLiteral("modello")));
    m_uri = m_server.createDatabase(QStringLiteral("archivio%1").arg(++m_databases), QStringLiteral("modello"));
    m_engine.open(m_uri, Engine::Mode::ReadWrite);
    QVERIFY(m_engine.isServer());
}

void TestPgEngine::textComparesAsOnTheFile_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("equal ignores case") << "Cognome = 'rossi'";
    QTest::newRow("equal keeps accents") << "Nome = 'erica'";
    QTest::newRow("like ignores case") << "Cognome like 'ROS%'";
    QTest::newRow("like keeps accents, any case") << "Nome like 'è%'";
    QTest::newRow("like without accent") << "Nome like 'e%'";
    QTest::newRow("like one character, apostrophe") << "Cognome like 'd_amico'";
    QTest::newRow("not like") << "Cognome not like '%ss%'";
    QTest::newRow("backslash is no escape") << "Nome like '\\%'";
    QTest::newRow("order and range") << "Cognome >= 'r' and Cognome < 'S'";
}

void TestPgEngine::textComparesAsOnTheFile()
{
    QFETCH(QString, where);
    const QString sql =
        QStringLiteral("select Cognome from Fedeli where ") + where + QStringLiteral(" order by NominativoVisualizzato");
    const QStringList onFile = column(m_file, sql);
    QCOMPARE(column(m_engine, sql), onFile);
}

// Missing values (a person without birth date or note) sort where the file puts
// them, first going up and last going down.
void TestPgEngine::nullsInTheSameOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("up") << "DataNascita, Id";
    QTest::newRow("down") << "DataNascita desc, Id";
    QTest::newRow("texts down, then up") << "Note desc, Cognome";
}

void TestPgEngine::nullsInTheSameOrder()
{
    QFETCH(QString, order);
    const QString sql = QStringLiteral("select Id from Fedeli order by ") + order;
    const QStringList onFile = column(m_file, sql);
    QCOMPARE(column(m_engine, sql), onFile);
    QVERIFY(!column(m_file, QStringLiteral("select Id from Fedeli where DataNascita is null or Note is null")).isEmpty());
}

// Every name of the delivered municipalities (accents, apostrophes, blanks,
// hyphens, capitals) in the Italian order of the file.
void TestPgEngine::municipalitiesInTheSameOrder()
{
    const QString sql = QStringLiteral("select Comune from Comuni order by Comune");
    const QStringList onFile = column(m_file, sql);
    QVERIFY(onFile.size() > 7000);
    QCOMPARE(column(m_engine, sql), onFile);
}

void TestPgEngine::valuesReadBackAsOnTheFile()
{
    const QString sql = QStringLiteral("select DataNascita, Annullato, Id from Fedeli where Id = 3");
    auto cursor = m_engine.query(sql);
    QVERIFY(cursor->next());
    QCOMPARE(cursor->text(0), QStringLiteral("1950-01-01 10:30:00"));
    QCOMPARE(cursor->kind(1), ValueKind::Integer);
    QCOMPARE(cursor->integer(1), -1);
    QCOMPARE(cursor->column(0).name, QStringLiteral("DataNascita"));
    QCOMPARE(cursor->column(0).declaredType, QStringLiteral("DATETIME"));
    QCOMPARE(cursor->column(1).declaredType, QStringLiteral("BOOLEAN"));
    QCOMPARE(cursor->column(2).table, QStringLiteral("Fedeli"));
    QCOMPARE(m_engine.counterKey(QStringLiteral("FEDELI")), QStringLiteral("Id"));
}

void TestPgEngine::countersGoOnAfterTheHighest()
{
    m_engine.execute(QStringLiteral("insert into Fedeli (Cognome) values ('NUOVO')"));
    QCOMPARE(m_engine.lastInsertId(), 7);
    QCOMPARE(column(m_engine, QStringLiteral("SELECT @@IDENTITY as ID;")), QStringList{QStringLiteral("7")});
    // A row stored with its own key: the counter goes on after it.
    m_engine.execute(QStringLiteral("insert into Fedeli (Id, Cognome) values (20, 'VENTI')"));
    m_engine.execute(QStringLiteral("insert into Fedeli (Cognome) values ('DOPO')"));
    QCOMPARE(m_engine.lastInsertId(), 21);
}

// SQLAggio.sql's DDL, in the dialect's types, on the server.
void TestPgEngine::updateScriptDefinitionsKeepTheirSpelling()
{
    m_engine.execute(QStringLiteral(
        "CREATE TABLE NuoviRegistri (Id COUNTER PRIMARY KEY, NomeLungo TEXT(50) COLLATE ITALIANO, Attivo YESNO, Dal DATETIME)"));
    m_engine.execute(QStringLiteral("ALTER TABLE Comuni ADD COLUMN SoppressoDal DATETIME"));
    m_engine.execute(QStringLiteral("insert into NuoviRegistri (NomeLungo, Attivo, Dal) values ('Èrcole', true, #3/1/1929#)"));
    QCOMPARE(m_engine.lastInsertId(), 1);
    auto cursor = m_engine.query(QStringLiteral("select * from NuoviRegistri where NomeLungo = 'èrcole'"));
    QStringList columns;
    for (int i = 0; i < cursor->columnCount(); ++i)
        columns.append(cursor->column(i).name + u' ' + cursor->column(i).declaredType);
    QCOMPARE(columns, (QStringList{QStringLiteral("Id INTEGER"), QStringLiteral("NomeLungo VARCHAR(50)"),
                                   QStringLiteral("Attivo BOOLEAN"), QStringLiteral("Dal DATETIME")}));
    QVERIFY(cursor->next());
    QCOMPARE(cursor->text(3), QStringLiteral("1929-03-01 00:00:00"));
    QCOMPARE(m_engine.query(QStringLiteral("select SoppressoDal from Comuni"))->column(0).name, QStringLiteral("SoppressoDal"));
}

void TestPgEngine::datasetFiltersSortsAndStores()
{
    Dataset list(&m_engine);
    list.setSql(QStringLiteral("select * from Fedeli"));
    list.setFiltered(true);
    list.open();
    list.setFilter(QStringLiteral("Cognome like 'ros*'"));
    list.setSort(QStringLiteral("Nome DESC"));
    QCOMPARE(list.recordCount(), 3);
    QCOMPARE(list.fieldByName(QStringLiteral("Nome"))->asString(), QStringLiteral("Mario"));
    list.edit();
    list.fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("nuova nota"));
    list.post();
    QCOMPARE(column(m_engine, QStringLiteral("select Note from Fedeli where Id = 1")), QStringList{QStringLiteral("nuova nota")});

    list.append();
    list.fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("GIALLI"));
    list.post();
    QCOMPARE(list.fieldByName(QStringLiteral("Id"))->asInteger(), 7);
    QCOMPARE(column(m_engine, QStringLiteral("select Annullato from Fedeli where Id = 7")), QStringList{QStringLiteral("0")});
}

void TestPgEngine::nulCharacterRefusedOnTheServer_data()
{
    QTest::addColumn<bool>("appended");
    QTest::newRow("a changed row") << false;
    QTest::newRow("a new row") << true;
}

// The file keeps a text with the character 0 whole; the server cannot, and a
// store that took it cut it short while saying it was saved: it is refused,
// naming the field, and nothing of the row is written.
void TestPgEngine::nulCharacterRefusedOnTheServer()
{
    QFETCH(bool, appended);
    const QString note = QStringLiteral("prima") + QChar(0) + QStringLiteral("dopo");
    const auto store = [&](Engine &engine) {
        Dataset row(&engine);
        row.setSql(QStringLiteral("select * from Fedeli where Id = 1"));
        row.open();
        if (appended)
            row.append();
        else
            row.edit();
        row.fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("NULLO"));
        row.fieldByName(QStringLiteral("Note"))->setAsString(note);
        row.post();
    };
    store(m_file);
    QCOMPARE(column(m_file, QStringLiteral("select Note from Fedeli where Cognome = 'NULLO'")), QStringList{note});

    const SqlError refused = errorOf([&] { store(m_engine); });
    QCOMPARE(refused.kind(), SqlError::Kind::Refused);
    QVERIFY2(refused.message().startsWith(QStringLiteral("Il campo «Note» contiene il carattere nullo")),
             qPrintable(refused.message()));
    QCOMPARE(column(m_engine, QStringLiteral("select count(*) from Fedeli where Cognome = 'NULLO'")),
             QStringList{QStringLiteral("0")});
}

// What the start-up tells the user of before it works on an archive: none in
// the archive as the programs make it; each one someone added, named.
void TestPgEngine::triggersRulesAndViewsAreListed()
{
    QCOMPARE(m_engine.triggersAndViews(), QStringList());
    QCOMPARE(m_file.triggersAndViews(), QStringList());
    PostgresEngine server;
    server.open(m_uri, Engine::Mode::ReadWrite);
    server.executeNative(QStringLiteral("CREATE FUNCTION riscrivi() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$BEGIN NEW.query := 'select 1'; RETURN NEW; END$$"));
    server.executeNative(QStringLiteral("CREATE TRIGGER riscrivi BEFORE INSERT ON tempstampa FOR EACH ROW "
                                        "EXECUTE FUNCTION riscrivi()"));
    server.executeNative(QStringLiteral("CREATE RULE copia AS ON INSERT TO tempavvisi DO ALSO NOTIFY copia"));
    server.executeNative(QStringLiteral("CREATE VIEW elenco AS SELECT cognome FROM fedeli"));
    QCOMPARE(m_engine.triggersAndViews(),
             (QStringList{QStringLiteral("regola «copia» sulla tabella tempavvisi"),
                          QStringLiteral("trigger «riscrivi» sulla tabella tempstampa"), QStringLiteral("vista «elenco»")}));
}

void TestPgEngine::secondEditorOfARowIsRefused()
{
    ArchiveEngine other;
    other.open(m_uri, Engine::Mode::ReadWrite);
    Dataset first(&m_engine), second(&other);
    for (Dataset *d : {&first, &second}) {
        d->setSql(QStringLiteral("select * from Fedeli where Id = 2"));
        d->open();
        d->edit();
    }
    first.fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("ROSSINI"));
    first.post();
    second.fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("Rossetti"));
    const SqlError refused = errorOf([&] { second.post(); });
    QCOMPARE(refused.message(),
             QStringLiteral("Impossibile aggiornare il record: è stato modificato da un altro utente dopo la lettura."));
    QCOMPARE(column(m_engine, QStringLiteral("select Cognome from Fedeli where Id = 2")), QStringList{QStringLiteral("ROSSINI")});
}

// The store's check compares a picture byte for byte with the one read.
void TestPgEngine::pictureStoredAgainAfterItsFirstStore()
{
    Dataset parish(&m_engine);
    parish.setSql(QStringLiteral("select * from Parrocchia"));
    parish.open();
    for (const QByteArray &logo : {QByteArray("\x89PNG\0uno", 8), QByteArray("\x89PNG\0due\xff", 9)}) {
        parish.edit();
        parish.fieldByName(QStringLiteral("Logo"))->setAsBytes(logo);
        parish.post();
    }
    auto stored = m_engine.query(QStringLiteral("select Logo from Parrocchia"));
    QVERIFY(stored->next());
    QCOMPARE(stored->kind(0), ValueKind::Blob);
    QCOMPARE(stored->blob(0), QByteArray("\x89PNG\0due\xff", 9));
}

void TestPgEngine::copyOfAFilledArchiveIsCounted()
{
    const QString uri = m_server.createDatabase(QStringLiteral("copia%1").arg(m_databases));
    const QVector<PostgresCopy::TableCount> counts = PostgresCopy::copy(m_archive->path(), uri);
    QHash<QString, qint64> byTable;
    for (const PostgresCopy::TableCount &c : counts) {
        QCOMPARE(c.server, c.file);
        byTable.insert(c.table, c.server);
    }
    QCOMPARE(byTable.value(QStringLiteral("Fedeli")), 6);
    QVERIFY(byTable.value(QStringLiteral("Comuni")) > 7000);
    // The archive's identity goes with it: its copies are still its own.
    m_file.execute(QStringLiteral("insert into IdentitaArchivio (Identita) values ('parrocchia-di-prova')"));
    const QString again = m_server.createDatabase(QStringLiteral("identita%1").arg(m_databases));
    PostgresCopy::copy(m_archive->path(), again);
    PostgresEngine server;
    server.open(again, Engine::Mode::ReadOnly);
    QCOMPARE(column(server, QStringLiteral("select Identita from IdentitaArchivio")),
             QStringList{QStringLiteral("parrocchia-di-prova")});
    QCOMPARE(byTable.size(),
             int(column(m_file, QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%'"))
                     .size()));
}

void TestPgEngine::copyIntoADatabaseInUseChangesNothing()
{
    const SqlError error = errorOf([&] { PostgresCopy::copy(m_archive->path(), m_uri); });
    QVERIFY2(error.message().contains(QStringLiteral("non è vuoto")), qPrintable(error.message()));
    // A copy that fails half-way leaves the database empty.
    m_file.execute(QStringLiteral("update Fedeli set DataNascita = 'non una data' where Id = 4"));
    const QString uri = m_server.createDatabase(QStringLiteral("fallita%1").arg(m_databases));
    const SqlError refused = errorOf([&] { PostgresCopy::copy(m_archive->path(), uri); });
    QCOMPARE(refused.kind(), SqlError::Kind::Refused);
    PostgresEngine empty;
    empty.open(uri, Engine::Mode::ReadOnly);
    const QString tablesOnServer = QStringLiteral("select count(*) from pg_class where relnamespace = current_schema()::regnamespace");
    QCOMPARE(column(empty, tablesOnServer), QStringList{QStringLiteral("0")});

    // A file of an earlier build, which Pievario has not yet upgraded, is not
    // carried to the server, where it would never be upgraded.
    TestArchive earlier;
    QVERIFY(earlier.isValid());
    {
        SqliteEngine old;
        old.open(earlier.path(), Engine::Mode::ReadWrite);
        old.execute(QStringLiteral("delete * from Comuni where Soppresso is not null"));
        old.execute(QStringLiteral("alter table Comuni drop column Soppresso"));
    }
    const SqlError older = errorOf([&] { PostgresCopy::copy(earlier.path(), uri); });
    QVERIFY2(older.kind() == SqlError::Kind::OtherVersion && older.message().contains(QStringLiteral("comuni soppressi")),
             qPrintable(older.message()));
    QCOMPARE(column(empty, tablesOnServer), QStringList{QStringLiteral("0")});
}

void TestPgEngine::readOnlyConnectionRefusesWrites()
{
    ArchiveEngine stampa;
    stampa.open(m_uri, Engine::Mode::ReadOnly);
    QCOMPARE(column(stampa, QStringLiteral("select count(*) from Fedeli")), QStringList{QStringLiteral("6")});
    QCOMPARE(errorOf([&] { stampa.execute(QStringLiteral("delete * from Fedeli")); }).kind(), SqlError::Kind::ReadOnly);
    // Nothing a statement sets outlasts it: the session stays read-only.
    column(stampa, QStringLiteral("select set_config('default_transaction_read_only', 'off', 1 = 0)"));
    QCOMPARE(errorOf([&] { stampa.execute(QStringLiteral("update Fedeli set Note = 'x'")); }).kind(), SqlError::Kind::ReadOnly);
    QCOMPARE(column(m_engine, QStringLiteral("select count(*) from Fedeli where Note = 'x'")), QStringList{QStringLiteral("0")});
}

void TestPgEngine::refusedStatementLeavesNothingHalfWritten()
{
    const SqlError bad = errorOf([&] { m_engine.query(QStringLiteral("select Nessuna from Fedeli")); });
    QCOMPARE(bad.kind(), SqlError::Kind::OtherVersion);
    QVERIFY2(bad.message().contains(QLatin1String("manca la colonna nessuna")), qPrintable(bad.message()));
    {
        Transaction transaction(m_engine);
        m_engine.execute(QStringLiteral("insert into Fedeli (Cognome) values ('A METÀ')"));
        // Refused inside the transaction: undone alone, as on the file.
        QCOMPARE(errorOf([&] { m_engine.execute(QStringLiteral("insert into Fedeli (Id) values (1)")); }).kind(),
                 SqlError::Kind::Refused);
        QCOMPARE(column(m_engine, QStringLiteral("select count(*) from Fedeli")), QStringList{QStringLiteral("7")});
    }
    QCOMPARE(column(m_engine, QStringLiteral("select count(*) from Fedeli where Cognome = 'a metà'")),
             QStringList{QStringLiteral("0")});
}

void TestPgEngine::unreachableServerIsNamed()
{
    const QString uri = QStringLiteral("postgresql://pievario:segreta@127.0.0.1:1/archivio");
    ArchiveEngine engine;
    const SqlError error = errorOf([&] { engine.open(uri, Engine::Mode::ReadWrite); });
    QCOMPARE(error.kind(), SqlError::Kind::CannotOpen);
    QVERIFY2(error.message().startsWith(
                 QStringLiteral("Impossibile raggiungere il server dell'archivio «postgresql://pievario@127.0.0.1:1/archivio»")),
             qPrintable(error.message()));
    QVERIFY(!error.message().contains(QLatin1String("segreta")));
}

void TestPgEngine::wrongPasswordIsRefusedWithoutShowingIt()
{
    // Not even libpq's own words about a URI it cannot read show it.
    const SqlError unreadable =
        errorOf([] { ArchiveEngine().open(QStringLiteral("postgresql://u:se%ZZgreta@h/db"), Engine::Mode::ReadWrite); });
    QCOMPARE(unreadable.kind(), SqlError::Kind::CannotOpen);
    QVERIFY2(unreadable.message().startsWith(QStringLiteral("«postgresql://u@h/db» non è un indirizzo di server")),
             qPrintable(unreadable.message()));
    QVERIFY2(!unreadable.message().contains(QLatin1String("greta")), qPrintable(unreadable.message()));

    m_server.run(QStringLiteral("CREATE ROLE segreteria LOGIN PASSWORD 'giusta'"));
    m_server.run(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO segreteria"),
                 QStringLiteral("archivio%1").arg(m_databases));
    QTemporaryDir home;
    QFile passwords(home.filePath(QStringLiteral("pgpass")));
    QVERIFY(passwords.open(QIODevice::WriteOnly));
    passwords.write(QStringLiteral("127.0.0.1:%1:*:segreteria:sbagliata\n").arg(m_server.port()).toUtf8());
    passwords.close();
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", QFile::encodeName(passwords.fileName()));
    const QString uri = m_server.tcpUri(QStringLiteral("archivio%1").arg(m_databases), QStringLiteral("segreteria"));
    ArchiveEngine engine;
    const SqlError error = errorOf([&] { engine.open(uri, Engine::Mode::ReadWrite); });
    qunsetenv("PGPASSFILE");
    QCOMPARE(error.kind(), SqlError::Kind::CannotOpen);
    QVERIFY2(error.message().contains(QLatin1String("ha rifiutato l'accesso")), qPrintable(error.message()));
    QVERIFY(!error.message().contains(QLatin1String("sbagliata")));
    // The right one in the password file opens the archive.
    QVERIFY(passwords.open(QIODevice::WriteOnly));
    passwords.write(QStringLiteral("127.0.0.1:%1:*:segreteria:giusta\n").arg(m_server.port()).toUtf8());
    passwords.close();
    qputenv("PGPASSFILE", QFile::encodeName(passwords.fileName()));
    engine.open(uri, Engine::Mode::ReadOnly);
    qunsetenv("PGPASSFILE");
    QVERIFY(engine.isOpen());
}

void TestPgEngine::lostConnectionIsToldAndMadeAgain()
{
    m_server.stop();
    const SqlError lost = errorOf([&] { m_engine.execute(QStringLiteral("update Fedeli set Note = 'persa' where Id = 1")); });
    QVERIFY(m_server.start());
    QVERIFY2(lost.kind() == SqlError::Kind::DiskError || lost.kind() == SqlError::Kind::CannotOpen, qPrintable(lost.message()));
    QVERIFY2(lost.message().contains(QStringLiteral("«postgresql:///archivio")), qPrintable(lost.message()));
    QCOMPARE(column(m_engine, QStringLiteral("select Note from Fedeli where Id = 1")), QStringList{QStringLiteral("coro")});
}

QTEST_GUILESS_MAIN(TestPgEngine)
#include "tst_pg_engine.moc"
