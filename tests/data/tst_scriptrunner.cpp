// A script run on a temporary archive: all its statements or none, and a refusal
// that names the script, the statement and the reason.

#include "Fixture.h"
#include "ScriptRunner.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"
#include "Transaction.h"

#include <QtTest>

// Runs lists of statements through runScript on a fresh archive and checks that they take effect
// together or not at all. Before each test the engine is reopened on a new archive holding two
// clergy rows, with ids 1 and 2, and the expected counts and names build on them. The tests look
// at the counts runScript returns, at the error it throws, at the rows left in Clero and at
// whether a transaction is still open. The last one wraps the call in an outer transaction, which
// then decides whether the changes stay.
class TestScriptRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void appliesEveryStatement();
    void appliesNothingWhenOneIsRefused_data();
    void appliesNothingWhenOneIsRefused();
    void joinsATransactionAlreadyOpen();

private:
    int count(const QString &sql);
    QString clergy();

    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
};

void TestScriptRunner::init()
{
    // Closed first, because the next line destroys the archive of the previous test while the
    // engine would still be open on it.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
    runStatements(m_engine, {QStringLiteral("insert into Clero (Id, Nominativo) values (1, 'Don Primo')"),
                             QStringLiteral("insert into Clero (Id, Nominativo) values (2, 'Don Secondo')")});
}

int TestScriptRunner::count(const QString &sql)
{
    auto rows = m_engine.query(sql);
    return rows->next() ? int(rows->integer(0)) : -1;
}

// The clergy's names in key order, as the archive holds them.
QString TestScriptRunner::clergy()
{
    QStringList names;
    // Ordered by key, so that the joined names can be compared as one text.
    auto rows = m_engine.query(QStringLiteral("select Nominativo from Clero order by Id"));
    while (rows->next())
        names.append(rows->text(0));
    return names.join(u'|');
}

void TestScriptRunner::appliesEveryStatement()
{
    const QVector<int> changed = runScript(m_engine, QStringLiteral("SQLAggio.sql"),
                                           {QStringLiteral("insert into Clero (Id, Nominativo) values (3, 'Don Terzo')"),
                                            QStringLiteral("update Clero set Vescovo = true where Id < 3"),
                                            QStringLiteral("\n-- solo un commento\n"),
                                            QStringLiteral("delete * from Clero where Id = 1"),
                                            QStringLiteral("create table Nuova (Id INTEGER PRIMARY KEY)")});
    // One count for each statement: one row inserted, two with an Id below 3 updated, none for the
    // text that is only a comment, one deleted, none for the new table.
    QCOMPARE(changed, (QVector<int>{1, 2, 0, 1, 0}));
    QCOMPARE(clergy(), QStringLiteral("Don Secondo|Don Terzo"));
    // The update marked ids 1 and 2, and the delete then removed 1.
    QCOMPARE(count(QStringLiteral("select count(*) from Clero where Vescovo = true")), 1);
    // Zero rather than an error: the table exists and is empty.
    QCOMPARE(count(QStringLiteral("select count(*) from Nuova")), 0);
    QVERIFY(!m_engine.inTransaction());
}

void TestScriptRunner::appliesNothingWhenOneIsRefused_data()
{
    QTest::addColumn<QStringList>("statements");
    // The position of the refused statement, counted from 1 as the message shows it.
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("reason");

    // Changes a row that init() made, so that a statement left in force would show in the names.
    const QString good = QStringLiteral("update Clero set Nominativo = 'Don Cambiato' where Id = 1");
    QTest::newRow("missing table after a good one")
        << QStringList{good, QStringLiteral("delete * from Inesistente")} << 2 << "manca la tabella Inesistente";
    // Id 1 is already taken by Don Primo.
    QTest::newRow("the first is refused")
        << QStringList{QStringLiteral("insert into Clero (Id) values (1)"), good} << 1 << "deve essere unico";
    QTest::newRow("dialect error in the middle")
        << QStringList{good, QStringLiteral("insert into Clero (Nominativo) values (#31/12/2024#)"), good} << 2
        << "Data non valida";
    // The fourth statement lacks its closing parenthesis. The three before it succeed, so the
    // table made by the first must disappear as well.
    QTest::newRow("a new table and its rows undone")
        << QStringList{QStringLiteral("create table Nuova (Id INTEGER PRIMARY KEY)"), QStringLiteral("insert into Nuova values (1)"),
                       good, QStringLiteral("insert into Clero (Id, Nominativo) values (3, 'X'"), good}
        << 4 << "Dettaglio tecnico: incomplete input";
}

void TestScriptRunner::appliesNothingWhenOneIsRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(int, failing);
    QFETCH(QString, reason);
    const QString script = m_archive->folder() + QStringLiteral("/SQLAggio.sql");
    // The second attempt must fail in the same way as the first. Had the first left Nuova behind,
    // its create would be refused as statement 1 and not 4.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            runScript(m_engine, script, statements);
            QFAIL("the refusal was not reported");
        } catch (const SqlError &e) {
            const QString message = e.message();
            QVERIFY2(message.contains(QStringLiteral("«%1»").arg(script)), qPrintable(message));
            // The list counts from 0, hence failing - 1. The statement is put in by the last
            // arg(), so a place marker in its text would not be replaced.
            QVERIFY2(message.contains(QStringLiteral("\nIstruzione %1: %2\n").arg(failing).arg(statements[failing - 1])),
                     qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
        QCOMPARE(clergy(), QStringLiteral("Don Primo|Don Secondo"));
        // In no case may Nuova exist afterwards, whether the script created it or not.
        QVERIFY_THROWS_EXCEPTION(SqlError, m_engine.query(QStringLiteral("select * from Nuova")));
        QVERIFY(!m_engine.inTransaction());
    }
}

void TestScriptRunner::joinsATransactionAlreadyOpen()
{
    {
        // Never committed: leaving the block destroys it and, as the check after the block shows,
        // undoes the script's delete.
        Transaction outer(m_engine);
        runScript(m_engine, QStringLiteral("a.sql"), {QStringLiteral("delete * from Clero where Id = 1")});
        // Still open after the script, so runScript left the commit to the outer transaction.
        QVERIFY(m_engine.inTransaction());
        QCOMPARE(clergy(), QStringLiteral("Don Secondo"));
    }
    QCOMPARE(clergy(), QStringLiteral("Don Primo|Don Secondo"));
    {
        Transaction outer(m_engine);
        runScript(m_engine, QStringLiteral("b.sql"), {QStringLiteral("delete * from Clero where Id = 2")});
        // With the commit the delete outlives the block, and only Don Primo is left.
        outer.commit();
    }
    QCOMPARE(clergy(), QStringLiteral("Don Primo"));
}

QTEST_GUILESS_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
