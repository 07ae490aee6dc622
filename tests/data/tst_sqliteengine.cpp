// The SQLite engine on a copy of the delivered archive: opening, errors, column
// information, and the Italian comparison of text.

#include "SqlError.h"
#include "SqlCommand.h"
#include "SqliteEngine.h"
#include "LocalFileSystem.h"
#include "TestArchive.h"

#include <QtTest>

namespace {

// Exercises the SQLite engine directly on an archive made anew for each test: what it refuses to
// open, what it reports about columns, how it binds values and translates statements, and how it
// compares text. The shared connection is opened for writing, so a test can insert the rows it
// needs and the next one does not see them. Queries are mostly read through a helper that collects
// the first column as a list, while attempts to open go through another that uses an engine of its
// own and hands back the error text. Refusals are expected as SqlError, often followed by a count
// showing that nothing was changed.
QStringList column(Engine &engine, const QString &sql, const QVariantList &params = {})
{
    QStringList values;
    auto rows = engine.query(sql, params);
    while (rows->next())
        values.append(rows->kind(0) == ValueKind::Null ? QStringLiteral("<null>") : rows->text(0));
    return values;
}

// Tries to open a path and gives the error message, or an empty text when the opening succeeds.
// The engine is local, so the test's own connection is not touched.
QString openError(const QString &path, Engine::Mode mode = Engine::Mode::ReadWrite)
{
    SqliteEngine engine;
    // No waiting for a lock: an archive held by another connection is refused at once.
    engine.setBusyTimeout(0);
    try {
        engine.open(path, mode);
    } catch (const SqlError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestSqliteEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void mapsTheArchiveOnlyOnALocalFileSystem();
    void refusesWhatIsNotAnArchive();
    void refusesALockedArchive();
    void readOnlyRefusesWrites();
    void reportsColumnOrigins();
    void bindsValuesOutsideTheText();
    void identityAndChanges();
    void topLimitsItsOwnSelectOfAUnion_data();
    void topLimitsItsOwnSelectOfAUnion();
    void refusesExpressionsNestedTooDeep();
    void statementErrorsCarryTheEngineMessage();
    void comparesTextAsItalian_data();
    void comparesTextAsItalian();
    void likeIgnoresCase_data();
    void likeIgnoresCase();
    void ordersAccentsBesideTheirLetter();

private:
    // Declared before the engine, which is therefore destroyed first.
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
};

void TestSqliteEngine::init()
{
    // The engine lets go of the previous test's archive before the assignment below destroys it.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
}

// The archive is read through a memory map only on this computer's own disks:
// procfs, a path that is not there and (by the same list) a network folder are
// not local; a temporary folder of the build machine is on ext4, xfs, btrfs or tmpfs.
void TestSqliteEngine::mapsTheArchiveOnlyOnALocalFileSystem()
{
    QVERIFY(!onLocalFileSystem(QStringLiteral("/proc/self")));
    QVERIFY(!onLocalFileSystem(QStringLiteral("/nessuna/cartella/archivio.mdb")));
    // Depends on where the temporary folder lies, so the expected size is chosen from it and the
    // test holds on either kind of file system.
    const bool local = onLocalFileSystem(m_archive->path());
    auto size = m_engine.query(QStringLiteral("PRAGMA mmap_size"));
    QVERIFY(size->next());
    // 268435456 bytes are 256 x 1024 x 1024, that is 256 MiB; 0 means that no memory map is used.
    QCOMPARE(size->integer(0), local ? 268435456 : 0);
}

void TestSqliteEngine::refusesWhatIsNotAnArchive()
{
    const QString missing = m_archive->folder() + QStringLiteral("/manca.mdb");
    QString message = openError(missing);
    QVERIFY2(message.contains(missing) && message.contains(QStringLiteral("non esiste")), qPrintable(message));
    QVERIFY2(!QFile::exists(missing), "opening must never create the file");

    const QString text = m_archive->folder() + QStringLiteral("/testo.mdb");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // About 5,700 bytes, well over the 100-byte header of an SQLite file, so it is the contents
    // that cause the refusal and not a file too short.
    file.write(QByteArray("Questo non è un archivio, ma un semplice file di testo.\n").repeated(100));
    // Closing writes out what is still buffered, so the engine finds the whole text.
    file.close();
    message = openError(text);
    QVERIFY2(message.contains(text) && message.contains(QStringLiteral("not a database")), qPrintable(message));

    QVERIFY(openError(m_archive->folder()).contains(QStringLiteral("è una cartella")));
}

void TestSqliteEngine::refusesALockedArchive()
{
    // The test's own connection plays the other program. An exclusive transaction keeps other
    // connections from reading as well, so even an opening is refused.
    m_engine.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    m_engine.execute(QStringLiteral("update opzioni set TabIniziale = 1"));
    const QString message = openError(m_archive->path());
    QVERIFY2(message.contains(m_archive->path()) && message.contains(QStringLiteral("locked")), qPrintable(message));
    // Ends the transaction, which frees the archive and undoes the update.
    m_engine.execute(QStringLiteral("ROLLBACK"));
}

void TestSqliteEngine::readOnlyRefusesWrites()
{
    // A second connection on the same file, beside the writable one.
    SqliteEngine reader;
    reader.open(m_archive->path(), Engine::Mode::ReadOnly);
    QCOMPARE(column(reader, QStringLiteral("select count(*) from opzioni")), QStringList{QStringLiteral("1")});
    QVERIFY_THROWS_EXCEPTION(SqlError, reader.execute(QStringLiteral("delete * from opzioni")));
    // Asked through the other connection, so it tells what the archive holds and not only what the
    // reader sees.
    QCOMPARE(column(m_engine, QStringLiteral("select count(*) from opzioni")), QStringList{QStringLiteral("1")});
}

void TestSqliteEngine::reportsColumnOrigins()
{
    auto rows = m_engine.query(QStringLiteral(
        "SELECT Fedeli.Id, Fedeli.DataNascita, Comuni.Comune, FedeliCategoria.Descrizione as Categoria, Fedeli.Annullato, 1 + 1 AS Due "
        "FROM (Fedeli LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID"));
    QCOMPARE(rows->columnCount(), 6);
    // For an aliased column the name is the alias, while table and origin lead back to the column
    // that is stored: Categoria comes from FedeliCategoria.Descrizione.
    const ColumnInfo &category = rows->column(3);
    QCOMPARE(category.name, QStringLiteral("Categoria"));
    QCOMPARE(category.table, QStringLiteral("FedeliCategoria"));
    QCOMPARE(category.origin, QStringLiteral("Descrizione"));
    QCOMPARE(category.declaredType, QStringLiteral("VARCHAR(100)"));
    QCOMPARE(rows->column(1).declaredType, QStringLiteral("DATETIME"));
    QCOMPARE(rows->column(4).declaredType, QStringLiteral("BOOLEAN"));
    QCOMPARE(rows->column(0).table, QStringLiteral("Fedeli"));
    // 1 + 1 comes from no table, so it has neither a table nor a declared type.
    QVERIFY(rows->column(5).table.isEmpty());
    QVERIFY(rows->column(5).declaredType.isEmpty());
}

void TestSqliteEngine::bindsValuesOutsideTheText()
{
    // Put into the text of a statement, this would close the literal and add a delete. Bound, it
    // is only a surname and must come back unchanged.
    const QString hostile = QStringLiteral("x'); delete * from Comuni; --");
    m_engine.execute(QStringLiteral("insert into Fedeli (Cognome, DataNascita, Annullato) values (?, ?, ?)"),
                     {hostile, QDate(1980, 3, 15), true});
    auto rows = m_engine.query(QStringLiteral("select Cognome, DataNascita, Annullato from Fedeli where Cognome = ?"), {hostile});
    QVERIFY(rows->next());
    QCOMPARE(rows->text(0), hostile);
    // A date without a time is stored as text with midnight added.
    QCOMPARE(rows->text(1), QStringLiteral("1980-03-15 00:00:00"));
    // true is stored as -1, not 1.
    QCOMPARE(rows->integer(2), qint64(-1));
    QVERIFY(column(m_engine, QStringLiteral("select count(*) from Comuni")).first().toInt() > 0);
}

void TestSqliteEngine::identityAndChanges()
{
    // execute() returns the number of rows changed: 1 for the insert, and 0 for the select and for
    // the delete that finds nobody.
    SqlCommand command(m_engine);
    command.setCommandText(QStringLiteral("insert into Clero (Nominativo) values ('Don Luigi')"));
    QCOMPARE(command.execute(), 1);
    // @@IDENTITY must give the key of the row just inserted on this same connection, as
    // lastInsertId() does.
    const QString id = column(m_engine, QStringLiteral("SELECT @@IDENTITY as ID;")).first();
    QCOMPARE(id, QString::number(m_engine.lastInsertId()));
    QCOMPARE(column(m_engine, QStringLiteral("select Nominativo from Clero where Id = ") + id), QStringList{QStringLiteral("Don Luigi")});
    // The insert did not name Vescovo; it reads 0 and not <null>, so a flag left out is false.
    QCOMPARE(column(m_engine, QStringLiteral("select Vescovo from Clero where Id = ") + id), QStringList{QStringLiteral("0")});

    command.setCommandText(QStringLiteral("select * from Clero"));
    QCOMPARE(command.execute(), 0);
    command.setCommandText(QStringLiteral("delete * from Clero where Nominativo = 'nessuno'"));
    QCOMPARE(command.execute(), 0);
}

void TestSqliteEngine::topLimitsItsOwnSelectOfAUnion_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("rows");

    // The limit and its order by belong to the first select: one of the three clergy, the first by
    // name, then both dioceses.
    QTest::newRow("first select") << "select top 1 Nominativo from Clero order by Nominativo union all "
                                     "select Descrizione from Diocesi"
                                  << QStringList{"Don Abele", "Milano", "Roma"};
    // Here order by 1 sorts the whole union. With top 2 applied to the clergy alone, Don Carlo
    // drops out and both dioceses stay; applied to the union it would leave two rows, not four.
    QTest::newRow("last select, the union ordered")
        << "select Descrizione from Diocesi union all select top 2 Nominativo from Clero order by 1"
        << QStringList{"Don Abele", "Don Bruno", "Milano", "Roma"};
    // Each select gives one row, Milano and Don Abele, and the descending order of the union puts
    // Milano first.
    QTest::newRow("both") << "select top 1 Descrizione from Diocesi order by Descrizione union "
                             "select top 1 Nominativo from Clero order by 1 desc"
                          << QStringList{"Milano", "Don Abele"};
}

void TestSqliteEngine::topLimitsItsOwnSelectOfAUnion()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, rows);
    for (const char *name : {"Don Abele", "Don Bruno", "Don Carlo"})
        m_engine.execute(QStringLiteral("insert into Clero (Nominativo) values (?)"), {QString::fromLatin1(name)});
    // Emptied first, so that the two dioceses inserted below are the only ones the expected lists
    // must name.
    m_engine.execute(QStringLiteral("delete * from Diocesi"));
    for (const char *name : {"Roma", "Milano"})
        m_engine.execute(QStringLiteral("insert into Diocesi (Descrizione) values (?)"), {QString::fromLatin1(name)});
    QStringList found = column(m_engine, sql);
    // Without an order on the whole union the dioceses may come in any order, so they are sorted
    // before comparing. The first row stays where it is, because it must be the one that top
    // chose.
    if (!sql.contains(QLatin1String("order by 1")))
        std::sort(found.begin() + 1, found.end());
    QCOMPARE(found, rows);
}

// The engine refuses what is nested past its limits with an error, not a crash.
void TestSqliteEngine::refusesExpressionsNestedTooDeep()
{
    // The expression is correct apart from its depth, 30000 parentheses opened and as many closed,
    // so only the nesting can cause the refusal.
    const QString nested = QString(30000, u'(') + QStringLiteral("1") + QString(30000, u')');
    QVERIFY_THROWS_EXCEPTION(SqlError, m_engine.query(QStringLiteral("select ") + nested));
    // The same depth without parentheses, through a chain of operators.
    QVERIFY_THROWS_EXCEPTION(SqlError, m_engine.query(QStringLiteral("select 1 where ") + QStringLiteral("not ").repeated(30000) + u'1'));
}

void TestSqliteEngine::statementErrorsCarryTheEngineMessage()
{
    // Counted beforehand, so that the last line can show that none of the refused deletes touched
    // the table.
    const int before = column(m_engine, QStringLiteral("select count(*) from Comuni")).first().toInt();
    try {
        m_engine.execute(QStringLiteral("delete * from Tabellainesistente"));
        QFAIL("accepted a missing table");
    } catch (const SqlError &e) {
        // The engine's own words come last, after the text written for the user.
        QVERIFY2(e.message().endsWith(QStringLiteral("\nDettaglio tecnico: no such table: Tabellainesistente")), qPrintable(e.message()));
    }
    QVERIFY_THROWS_EXCEPTION(SqlError, m_engine.execute(QStringLiteral("delete * from Comuni where Comune = #31/12/2024#")));
    // One call takes one statement. The first delete is valid by itself, so the count below also
    // shows that it was not carried out before the refusal.
    QVERIFY_THROWS_EXCEPTION(SqlError, m_engine.execute(QStringLiteral("delete * from Comuni; delete * from Fedeli")));
    QCOMPARE(column(m_engine, QStringLiteral("select count(*) from Comuni")).first().toInt(), before);
}

void TestSqliteEngine::comparesTextAsItalian_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<bool>("equal");

    QTest::newRow("case") << "ROSSI" << "rossi" << true;
    QTest::newRow("accented capital") << "Èrica" << "èrica" << true;
    // Case is ignored but the accent is not: Èrica equals èrica and differs from Erica.
    QTest::newRow("accent counts") << "Èrica" << "Erica" << false;
    QTest::newRow("final accent") << "NICOLÒ" << "Nicolò" << true;
    QTest::newRow("final accent counts") << "Nicolò" << "Nicolo" << false;
    QTest::newRow("apostrophe") << "D'Amico" << "d'amico" << true;
}

void TestSqliteEngine::comparesTextAsItalian()
{
    QFETCH(QString, stored);
    QFETCH(QString, searched);
    QFETCH(bool, equal);
    m_engine.execute(QStringLiteral("insert into Fedeli (Nome) values (?)"), {stored});
    const QStringList found = column(m_engine, QStringLiteral("select Nome from Fedeli where Nome = ?"), {searched});
    // What comes back is the stored spelling, not the one searched for: rossi finds ROSSI.
    QCOMPARE(found, equal ? QStringList{stored} : QStringList{});
}

void TestSqliteEngine::likeIgnoresCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("matches");

    const QString c1 = QStringLiteral("Città di Castello");
    QTest::newRow("accented prefix in capitals") << "CITTÀ%" << QStringList{c1};
    QTest::newRow("unaccented prefix does not match") << "CITTA%" << QStringList{};
    QTest::newRow("inner wild card") << "%di cast%" << QStringList{c1};
    // The underscore stands for exactly one character, so Romano Canavese does not match.
    QTest::newRow("one character") << "Rom_" << QStringList{QStringLiteral("Roma")};
    // With no wild card the pattern must match the whole name, and Forlimpopoli stays out.
    QTest::newRow("accented lower case") << "forlì" << QStringList{QStringLiteral("Forlì")};
}

void TestSqliteEngine::likeIgnoresCase()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, matches);
    // Names of its own, with near misses, so that what matches is known.
    m_engine.execute(QStringLiteral("delete * from Comuni"));
    // The literals hold accented letters in UTF-8, so fromLatin1 would turn each of them into two
    // characters.
    for (const char *name : {"Città di Castello", "Forlì", "Forlimpopoli", "Roma", "Romano Canavese", "Torino"})
        m_engine.execute(QStringLiteral("insert into Comuni (Comune) values (?)"), {QString::fromUtf8(name)});
    QCOMPARE(column(m_engine, QStringLiteral("select Comune from Comuni where Comune like ? order by Comune"), {pattern}), matches);
}

void TestSqliteEngine::ordersAccentsBesideTheirLetter()
{
    // Inserted out of order, with the same names in plain and accented form, so that neither
    // insertion order nor byte order gives the expected list.
    for (const char *name : {"Zeno", "erica", "Èrica", "Emma", "Ezio", "Anna", "Òscar", "Oscar", "Elena", "ÈVA"})
        m_engine.execute(QStringLiteral("insert into Fedeli (Nome) values (?)"), {QString::fromUtf8(name)});
    const QStringList ordered = column(m_engine, QStringLiteral("select Nome from Fedeli order by Nome"));
    // The accent decides only between names otherwise equal: erica comes before Èrica, but ÈVA
    // still precedes Ezio because v comes before z. Sorting by code point would put the accented
    // names after Zeno.
    const QStringList expected = {QStringLiteral("Anna"), QStringLiteral("Elena"), QStringLiteral("Emma"),
                                  QStringLiteral("erica"), QStringLiteral("Èrica"), QStringLiteral("ÈVA"),
                                  QStringLiteral("Ezio"), QStringLiteral("Oscar"), QStringLiteral("Òscar"),
                                  QStringLiteral("Zeno")};
    QCOMPARE(ordered, expected);

    // The index on the column is built with the same comparison, so reading it
    // in order gives the same list.
    const QStringList byIndex = column(m_engine, QStringLiteral("select Nome from Fedeli indexed by Fedeli_CognomeNome order by Cognome, Nome"));
    // SQLite refuses the query if it cannot use the index named. Cognome was not given for any of
    // these rows, so it is the same in all and Nome decides the order.
    QCOMPARE(byIndex, expected);
}

QTEST_GUILESS_MAIN(TestSqliteEngine)
#include "tst_sqliteengine.moc"
