// pievario-sql as the technician runs it: arguments, output and exit codes.

#include "SqliteEngine.h"
#include "TestArchive.h"
#include "ToolRun.h"

#include <QtTest>

namespace {

ToolRun runTool(const QStringList &arguments, const QByteArray &input = {})
{
    return runProgram(QStringLiteral("pievario-sql"), arguments, input);
}

} // namespace

// The tests run the built tool as a separate process and check its channels apart: rows on
// standard output, change counts and errors on standard error. Exit code 1 means the work was
// refused, 2 that the command line names no archive.
class TestPievarioSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void printsHeaderAndRows();
    void printsValuesInStorageForm();
    void optionsStandAnywhere();
    void appliesAScriptWhollyOrNotAtAll_data();
    void appliesAScriptWhollyOrNotAtAll();
    void countsTheRowsChanged();
    void refusesAFilterNestedTooDeep();
    void readsAScriptFromStandardInput();
    void filtersAndSortsTheLastStatement();
    void neverCreatesAMissingArchive();
    void explainsItself();

private:
    int count(const QString &sql);

    std::unique_ptr<TestArchive> m_archive;
};

void TestPievarioSql::init()
{
    // Qt Test calls init() before each test function and each data row, so what one of them writes
    // never reaches the next.
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
}

// Reads the archive through the engine and not through the tool, so that a check doesn't depend on
// the program under test. Gives the first column of the first row, or -1 when there is no row.
int TestPievarioSql::count(const QString &sql)
{
    SqliteEngine engine;
    engine.open(m_archive->path(), Engine::Mode::ReadOnly);
    auto rows = engine.query(sql);
    return rows->next() ? int(rows->integer(0)) : -1;
}

void TestPievarioSql::printsHeaderAndRows()
{
    const ToolRun run = runTool({m_archive->path(), QStringLiteral("select * from opzioni")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The names and the one row delivered; SkipEmptyParts drops the empty text after the last line
    // break.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Id\tPasswordAmministratore\tTabIniziale\tPromemoriaScadenze\tCartellaEsportazioneDocumenti\t"
                                      "TipoEsportazione\tEstensioneEsportazione\tLogoPrimaPagina\tStampanteDefault"));
    // Empty values keep their tabs, so the nine names face nine fields.
    QCOMPARE(lines[1], QStringLiteral("1\t\t0\t-1\t\t3\tpdf\t-1\t0"));
}

void TestPievarioSql::printsValuesInStorageForm()
{
    // The date literal puts the month first: #2/1/1950 10.30.00# is 1 February and prints as
    // 1950-02-01 10:30:00. The null prints as nothing, and the line break and the tab inside Note
    // come out as \n and \t, so that a row stays on one line.
    const QString insert = QStringLiteral("insert into Fedeli (Cognome, Nome, DataNascita, Note) values ('D''AMICO', null, #2/1/1950 10.30.00#, 'riga 1\nriga\t2')");
    const ToolRun run = runTool({m_archive->path(), QStringLiteral("-f"), QStringLiteral("/dev/stdin")},
                            (insert + QStringLiteral(";\nselect Cognome, Nome, DataNascita, Note from Fedeli")).toUtf8());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("Cognome\tNome\tDataNascita\tNote\nD'AMICO\t\t1950-02-01 10:30:00\triga 1\\nriga\\t2\n"));
}

void TestPievarioSql::optionsStandAnywhere()
{
    // The option comes after the statement and must still take effect.
    const ToolRun run = runTool({m_archive->path(), QStringLiteral("delete * from Comuni"), QStringLiteral("--read-only")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("pievario-sql: ")) && run.err.contains(QStringLiteral("readonly")), qPrintable(run.err));
    // A count above zero also shows that the delete had rows to remove.
    QVERIFY(count(QStringLiteral("select count(*) from Comuni")) > 0);
}

void TestPievarioSql::appliesAScriptWhollyOrNotAtAll_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("refused"); // "number: text"; empty when the script applies
    QTest::addColumn<QString>("reason");

    const QByteArray first = "insert into Clero (Nominativo) values ('Primo');\n";
    // Month first, 31 is no month, so the second of three statements is refused and the valid ones
    // around it must leave no trace.
    QTest::newRow("dialect error in the middle")
        << first + "insert into Clero (Nominativo) values (#31/12/2024#);\ninsert into Clero (Nominativo) values ('Terzo');\n"
        << "2: insert into Clero (Nominativo) values (#31/12/2024#)" << "Data non valida";
    QTest::newRow("the last statement, a select") << first + "select Inesistente from Clero"
                                                  << "2: select Inesistente from Clero" << "manca la colonna Inesistente";
    // The statement breaks off after an operator, so the engine cannot parse it.
    QTest::newRow("the last statement, an update") << first + "update Clero set Vescovo = 1 where Id = 'x' ||"
                                                   << "2: update Clero set Vescovo = 1 where Id = 'x' ||" << "Dettaglio tecnico:";
    QTest::newRow("all good") << first + "insert into Clero (Nominativo) values ('Terzo');\nselect count(*) from Clero"
                              << QString() << QString();
}

void TestPievarioSql::appliesAScriptWhollyOrNotAtAll()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(script);
    // Closing writes out the buffer before the tool opens the file by name; the file itself lasts
    // until the object ends.
    file.close();
    const ToolRun run = runTool({QStringLiteral("-f"), file.fileName(), m_archive->path()});
    if (refused.isEmpty()) {
        QCOMPARE(run.err, QString());
        // Clero is delivered empty, so the two inserts make the count 2.
        QCOMPARE(run.out, QStringLiteral("count(*)\n2\n"));
        QCOMPARE(count(QStringLiteral("select count(*) from Clero where Nominativo in ('Primo', 'Terzo')")), 2);
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // The message must name the script, then the refused statement by its number and text, then
    // the reason.
    QVERIFY2(run.err.startsWith(QStringLiteral("pievario-sql: Lo script «%1» non è stato applicato").arg(file.fileName()))
                 && run.err.contains(QStringLiteral("\nIstruzione ") + refused + u'\n') && run.err.contains(reason),
             qPrintable(run.err));
    // The first insert was valid on its own; zero rows show that it was undone with the rest.
    QCOMPARE(count(QStringLiteral("select count(*) from Clero")), 0);
}

void TestPievarioSql::countsTheRowsChanged()
{
    const QByteArray script = "insert into Clero (Nominativo) values ('A');\ninsert into Clero (Nominativo) values ('B');\n"
                              "update Clero set Vescovo = true;\ndelete * from Clero where Nominativo = 'A';\n"
                              "delete * from Clero where Nominativo = 'nessuno';\nselect Nominativo from Clero";
    const ToolRun run = runTool({m_archive->path()}, script);
    QCOMPARE(run.exitCode, 0);
    // Inserts and selects get no line, but they do count in the numbering: the update is statement
    // 3 and changes A and B, statement 4 deletes A, statement 5 finds nothing. Only 1 takes the
    // singular, 0 the plural.
    QCOMPARE(run.err, QStringLiteral("Istruzione 3: 2 righe modificate.\nIstruzione 4: 1 riga eliminata.\n"
                                     "Istruzione 5: 0 righe eliminate.\n"));
    QCOMPARE(run.out, QStringLiteral("Nominativo\nB\n"));

    // A statement given as an argument is reported without a number. The one row it changes is B,
    // left by the script before.
    const ToolRun single = runTool({m_archive->path(), QStringLiteral("UPDATE Clero SET Vescovo = false")});
    QCOMPARE(single.exitCode, 0);
    QCOMPARE(single.err, QStringLiteral("1 riga modificata.\n"));
    QCOMPARE(single.out, QString());
}

void TestPievarioSql::refusesAFilterNestedTooDeep()
{
    // 60006 characters in all, to show that deep nesting ends in a message and not in an exhausted
    // stack.
    const QString filter = QString(30000, u'(') + QStringLiteral("Id = 1") + QString(30000, u')');
    const ToolRun run = runTool({m_archive->path(), QStringLiteral("select * from Clero"), QStringLiteral("--filter"), filter});
    QCOMPARE(run.exitCode, 1);
    // The parser stops at position 201, still among the opening parentheses. The limit on the size
    // makes sure the message does not repeat the whole filter.
    QVERIFY2(run.err.contains(QStringLiteral("troppi livelli di parentesi")) && run.err.contains(QStringLiteral("posizione 201"))
                 && run.err.size() < 1000,
             qPrintable(run.err.left(1000)));
}

void TestPievarioSql::readsAScriptFromStandardInput()
{
    // With neither a statement nor -f, the script comes from standard input. The space before the
    // select and the closing semicolon must not count as statements.
    const ToolRun run = runTool({m_archive->path()}, "update opzioni set TabIniziale = 2;\n select TabIniziale from opzioni;\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("TabIniziale\n2\n"));
}

void TestPievarioSql::filtersAndSortsTheLastStatement()
{
    // Mixes line endings, a statement of blanks alone, two statements on one line and trailing
    // empty lines; none of these may raise an error.
    const QByteArray script = "insert into Fedeli (Cognome, Nome) values ('ROSSI', 'Mario');\r\n \r\n;"
                              "insert into Fedeli (Cognome, Nome) values ('Rossini', 'Anna');"
                              "insert into Fedeli (Cognome, Nome) values ('Verdi', 'Luca');\n"
                              "select Cognome, Nome from Fedeli;\n\n";
    // An option's value may follow as its own argument or after an equals sign. The pattern
    // ignores case and * stands for any text, so ROSSI and Rossini pass and Verdi does not; by
    // Nome descending, Mario comes before Anna.
    const ToolRun run = runTool({QStringLiteral("--filter"), QStringLiteral("Cognome like 'ros*'"), m_archive->path(),
                             QStringLiteral("--sort=Nome DESC")},
                            script);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("Cognome\tNome\nROSSI\tMario\nRossini\tAnna\n"));

    // The filter lacks the pattern after like.
    const ToolRun bad = runTool({m_archive->path(), QStringLiteral("select * from Fedeli"), QStringLiteral("--filter"), QStringLiteral("Cognome like")});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY2(bad.err.contains(QStringLiteral("Filtro non valido")), qPrintable(bad.err));
}

void TestPievarioSql::neverCreatesAMissingArchive()
{
    const QString missing = m_archive->folder() + QStringLiteral("/altro.mdb");
    const ToolRun run = runTool({missing, QStringLiteral("select 1")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(missing), qPrintable(run.err));
    // A mistyped path must end in an error that names it, not in a new empty archive.
    QVERIFY(!QFile::exists(missing));

    // An option alone is not an archive.
    const ToolRun noArchive = runTool({QStringLiteral("--read-only")});
    QCOMPARE(noArchive.exitCode, 2);
    QVERIFY(noArchive.err.contains(QStringLiteral("manca l'archivio")));
}

void TestPievarioSql::explainsItself()
{
    // Help needs no archive and goes to standard output, in Italian and in English.
    const ToolRun run = runTool({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains(QStringLiteral("Uso: pievario-sql")) && run.out.contains(QStringLiteral("Usage: pievario-sql")));
}

QTEST_GUILESS_MAIN(TestPievarioSql)
#include "tst_pievariosql.moc"
