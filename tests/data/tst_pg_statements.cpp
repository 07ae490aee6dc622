// Every fixed SQL text of the programs (the standing queries, the windows'
// statements, the report catalogue's SQL) gives the same rows, with the same
// column names, types and origins, on the file and on a copy of it on a
// PostgreSQL server.

#include "Fixture.h"
#include "PgServer.h"
#include "PostgresCopy.h"
#include "PostgresEngine.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "StatementFile.h"
#include "TestArchive.h"

#include <QtTest>

namespace {

// Besides the six faithful: a marriage, a priest and his calendar.
const char *const more[] = {
    "insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Parrocchia) values (1, 1, 2, #6/1/2005#, 'San "
    "Marco')",
    "insert into Clero (Id, Nominativo, Vescovo) values (3, 'Don Pietro Neri', false)",
    "insert into Calendario (Data, DataAvviso, Clero, Clero_Id, Note, Conclusa) values (#12/24/2024#, #12/20/2024#, 'Don "
    "Pietro', 3, 'Novena', false)",
    "insert into Calendario (Data, DataAvviso, Clero, Clero_Id, Note, Conclusa) values (#12/1/2024#, #11/30/2024#, 'Altro', 9, "
    "'Fatto', true)",
    "insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values ('SEGRETERIA', 3)",
    "update Parrocchia set RagioneSociale = 'Parrocchia di San Marco', Logo = x'89504e47' where Id = 1",
};

// What a statement gives, as text: a line of its columns (name, declared type,
// table and column of origin), then a line per row (kind and text of each value).
QStringList answer(Engine &engine, const QString &sql)
{
    QStringList lines;
    engine.beginWrite();
    try {
        auto cursor = engine.query(sql);
        QStringList columns;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            const ColumnInfo &c = cursor->column(i);
            columns.append(QStringLiteral("%1 %2 %3.%4").arg(c.name, c.declaredType, c.table, c.origin));
        }
        lines.append(columns.join(QStringLiteral(", ")));
        while (cursor->next()) {
            QStringList values;
            for (int i = 0; i < cursor->columnCount(); ++i) {
                const ValueKind kind = cursor->kind(i);
                if (kind == ValueKind::Null)
                    values.append(QStringLiteral("null"));
                else if (kind == ValueKind::Blob)
                    values.append(QStringLiteral("blob ") + QString::fromLatin1(cursor->blob(i).toHex()));
                else
                    values.append(QString::number(int(kind)) + u' ' + cursor->text(i));
            }
            lines.append(values.join(u'|'));
        }
    } catch (const SqlError &e) {
        lines.append(QStringLiteral("error: ") + e.message().section(u'\n', 0, 0));
    }
    engine.rollback();
    return lines;
}

} // namespace

class TestPgStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameAnswers_data();
    void sameAnswers();

private:
    PgServer m_server;
    TestArchive m_archive;
    SqliteEngine m_file;
    PostgresEngine m_onServer;
};

void TestPgStatements::initTestCase()
{
    QVERIFY2(m_server.isValid(), qPrintable(m_server.error()));
    QVERIFY(m_archive.isValid());
    m_file.open(m_archive.path(), Engine::Mode::ReadWrite);
    insertSixFaithful(m_file);
    for (const char *sql : more)
        m_file.execute(QString::fromUtf8(sql));
    const QString uri = m_server.createDatabase(QStringLiteral("archivio"));
    PostgresCopy::copy(m_archive.path(), uri);
    m_onServer.open(uri, Engine::Mode::ReadWrite);
    // The same last counter on both connections, for @@IDENTITY.
    for (Engine *engine : std::initializer_list<Engine *>{&m_file, &m_onServer})
        engine->execute(QStringLiteral("insert into TempAvvisi (NomeComputer) values ('SEGRETERIA')"));
}

void TestPgStatements::sameAnswers_data()
{
    QTest::addColumn<QString>("sql");
    const QVector<NamedStatement> statements = programStatements();
    QVERIFY2(statements.size() > 100, "the statement files are missing or truncated");
    for (const NamedStatement &s : statements)
        QTest::newRow(qPrintable(s.name)) << s.sql;
}

void TestPgStatements::sameAnswers()
{
    QFETCH(QString, sql);
    const QStringList onFile = answer(m_file, sql);
    QVERIFY2(!onFile.last().startsWith(QLatin1String("error")), qPrintable(onFile.last()));
    QStringList onServer = answer(m_onServer, sql);
    QCOMPARE(onServer.first(), onFile.first());
    // Rows equal for the order (two Castro, in two provinces) keep no order of
    // their own on either engine: the rows are compared as a set.
    std::sort(onServer.begin() + 1, onServer.end());
    QStringList expected = onFile;
    std::sort(expected.begin() + 1, expected.end());
    QCOMPARE(onServer, expected);
}

QTEST_GUILESS_MAIN(TestPgStatements)
#include "tst_pg_statements.moc"
