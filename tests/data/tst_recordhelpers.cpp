// The record helpers on real datasets, and the text helpers.

#include "Dataset.h"
#include "Fixture.h"
#include "RecordHelpers.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"
#include "TextHelpers.h"

#include <QtTest>

// Runs the record helpers on datasets over a SQLite archive, and the text, list, script and path
// helpers on plain strings. Qt Test calls the set-up and the clean-up around each test and each
// data row, so every case starts from a new archive with six people and an empty list of reports.
// The record tests then compare up to three views of one call: the dataset's current row, the
// table as a separate query reads it, and the messages caught in m_reported.
class TestRecordHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void salvaRecordStoresAndStaysInEdit();
    void salvaRecordRefusedSaysWhyAndReloads();
    void inserisciRecordLandsOnTheNewKey_data();
    void inserisciRecordLandsOnTheNewKey();
    void inserisciRecordRefusedReopens();
    void eliminaRecordMovesToTheNeighbour_data();
    void eliminaRecordMovesToTheNeighbour();
    void ricaricaQueryStaysOnTheRecord();
    void textHelpers();
    void listPieces_data();
    void listPieces();
    void scriptPieces_data();
    void scriptPieces();
    void pathHelpers_data();
    void pathHelpers();

private:
    std::unique_ptr<Dataset> query(const QString &sql = QStringLiteral("select * from Fedeli order by Id"));
    QString stored(const QString &sql);
    // Reads the key of the current row, so the dataset must stand on a record; the delete test
    // checks isEmpty() first.
    qint64 currentId(Dataset &d) { return d.fieldByName(QStringLiteral("Id"))->asInteger(); }

    // Declared before the engine, so it is destroyed after it: the archive outlives the connection
    // open on it.
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
    QStringList m_reported;
};

void TestRecordHelpers::init()
{
    // The engine still has the previous case's archive open, and the next assignment destroys that
    // archive, so closing comes first.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
    insertSixFaithful(m_engine);
    m_reported.clear();
    // Takes the place of the user-visible message: each failure becomes one "caption|text" entry
    // that the tests can compare.
    setStoreFailureReporter([this](const QString &text, const QString &caption) { m_reported.append(caption + u'|' + text); });
}

void TestRecordHelpers::cleanup()
{
    // The reporter captures this test object, so it is taken away before it could be called
    // without it.
    setStoreFailureReporter(nullptr);
}

std::unique_ptr<Dataset> TestRecordHelpers::query(const QString &sql)
{
    auto d = std::make_unique<Dataset>(&m_engine);
    d->setSql(sql);
    d->open();
    return d;
}

QString TestRecordHelpers::stored(const QString &sql)
{
    auto rows = m_engine.query(sql);
    return rows->next() ? rows->text(0) : QStringLiteral("<none>");
}

void TestRecordHelpers::salvaRecordStoresAndStaysInEdit()
{
    auto d = query();
    d->locate(QStringLiteral("Id"), 4);
    d->edit();
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Luca Maria"));
    SalvaRecord(d.get(), QStringLiteral("Id"));
    QCOMPARE(stored(QStringLiteral("select Nome from Fedeli where Id = 4")), QStringLiteral("Luca Maria"));
    // Storing does not end the editing: the dataset is back in Edit, on the same record.
    QCOMPARE(d->state(), Dataset::State::Edit);
    QCOMPARE(currentId(*d), 4);
    QVERIFY(m_reported.isEmpty());
}

void TestRecordHelpers::salvaRecordRefusedSaysWhyAndReloads()
{
    auto d = query();
    // The order is not that of the key, so the check on Id 5 below also covers returning to the
    // record in a sorted dataset.
    d->setSort(QStringLiteral("Cognome"));
    d->locate(QStringLiteral("Id"), 5);
    // A second connection plays the other user. It must write after query() has read the rows and
    // before SalvaRecord, or there would be no conflict to refuse.
    SqliteEngine other;
    other.open(m_archive->path(), Engine::Mode::ReadWrite);
    other.execute(QStringLiteral("update Fedeli set Nome = 'Maria Grazia' where Id = 5"));

    d->edit();
    d->fieldByName(QStringLiteral("Nome"))->setAsString(QStringLiteral("Mariella"));
    SalvaRecord(d.get(), QStringLiteral("Id"));

    QCOMPARE(m_reported, QStringList{QStringLiteral("Messaggio di errore|Attenzione: il record non è stato salvato.\nImpossibile aggiornare "
                                                    "il record: è stato modificato da un altro utente dopo la lettura.")});
    QCOMPARE(currentId(*d), 5);
    // The refused "Mariella" is dropped, and the dataset shows what the other user stored, not its
    // own earlier reading.
    QCOMPARE(d->fieldByName(QStringLiteral("Nome"))->asString(), QStringLiteral("Maria Grazia"));
    QCOMPARE(stored(QStringLiteral("select Nome from Fedeli where Id = 5")), QStringLiteral("Maria Grazia"));
}

void TestRecordHelpers::inserisciRecordLandsOnTheNewKey_data()
{
    QTest::addColumn<bool>("engineFillsKey");
    QTest::newRow("key filled at once") << true;
    QTest::newRow("key read afterwards") << false;
}

void TestRecordHelpers::inserisciRecordLandsOnTheNewKey()
{
    QFETCH(bool, engineFillsKey);
    auto d = query();
    // With false the dataset does not pick up the new key by itself, and the helper still has to
    // land on the new record.
    d->setReadsInsertedKey(engineFillsKey);
    d->append();
    d->fieldByName(QStringLiteral("Cognome"))->setAsString(QStringLiteral("ABATE"));
    QVERIFY(InserisciRecord(d.get(), QStringLiteral("Id")));
    QVERIFY(m_reported.isEmpty());
    const QString newId = stored(QStringLiteral("select Id from Fedeli where Cognome = 'ABATE'"));
    QCOMPARE(QString::number(currentId(*d)), newId);
    QCOMPARE(d->fieldByName(QStringLiteral("Cognome"))->asString(), QStringLiteral("ABATE"));
    // Six people plus the new one. The next two checks make sure that the helper leaves the query
    // text as it was and the controls enabled.
    QCOMPARE(d->recordCount(), 7);
    QCOMPARE(d->sql(), QStringLiteral("select * from Fedeli order by Id"));
    QVERIFY(!d->controlsDisabled());
}

void TestRecordHelpers::inserisciRecordRefusedReopens()
{
    // Grido is computed from Cognome and has no column in the table to be stored in, so writing to
    // it is a sure way to have the store refused.
    auto d = query(QStringLiteral("select Id, Cognome, Cognome || '!' as Grido from Fedeli order by Id"));
    d->locate(QStringLiteral("Id"), 2);
    d->edit();
    d->fieldByName(QStringLiteral("Grido"))->setAsString(QStringLiteral("no"));
    QVERIFY(!InserisciRecord(d.get(), QStringLiteral("Id")));
    QCOMPARE(m_reported.size(), 1);
    QVERIFY(m_reported.first().contains(QStringLiteral("Grido")));
    QCOMPARE(d->state(), Dataset::State::Browse);
    QCOMPARE(currentId(*d), 2);
    // The typed "no" is gone and the computed value is back, on the record that was current before
    // the call.
    QCOMPARE(d->fieldByName(QStringLiteral("Grido"))->asString(), QStringLiteral("Rossini!"));
}

// Deleting the first record moves on to the next (1 to 2); otherwise the previous one becomes
// current (4 to 3, 6 to 5). A current of 0 stands for an emptied dataset.
void TestRecordHelpers::eliminaRecordMovesToTheNeighbour_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("deleted");
    QTest::addColumn<qint64>("current");
    QTest::addColumn<int>("left");

    QTest::newRow("the only record") << "select * from Fedeli where Id = 3" << qint64(3) << qint64(0) << 0;
    QTest::newRow("the first of several") << "select * from Fedeli order by Id" << qint64(1) << qint64(2) << 5;
    QTest::newRow("one in the middle") << "select * from Fedeli order by Id" << qint64(4) << qint64(3) << 5;
    QTest::newRow("the last of several") << "select * from Fedeli order by Id" << qint64(6) << qint64(5) << 5;
}

void TestRecordHelpers::eliminaRecordMovesToTheNeighbour()
{
    QFETCH(QString, sql);
    QFETCH(qint64, deleted);
    QFETCH(qint64, current);
    QFETCH(int, left);
    auto d = query(sql);
    QVERIFY(d->locate(QStringLiteral("Id"), deleted));
    EliminaRecord(d.get(), QStringLiteral("Id"));
    QCOMPARE(d->recordCount(), left);
    QCOMPARE(d->isEmpty() ? 0 : currentId(*d), current);
    QCOMPARE(stored(QStringLiteral("select count(*) from Fedeli where Id = ") + QString::number(deleted)), QStringLiteral("0"));
}

// Both statements go past the dataset, which learns of them only by reloading. Deleting Id 2 moves
// Id 4 from the fourth row to the third, so returning by row number would land on Id 5.
void TestRecordHelpers::ricaricaQueryStaysOnTheRecord()
{
    auto d = query();
    d->locate(QStringLiteral("Id"), 4);
    m_engine.execute(QStringLiteral("update Fedeli set Nome = 'Luchino' where Id = 4"));
    m_engine.execute(QStringLiteral("delete * from Fedeli where Id = 2"));
    RicaricaQuery(d.get(), QStringLiteral("Id"));
    QCOMPARE(currentId(*d), 4);
    QCOMPARE(d->fieldByName(QStringLiteral("Nome"))->asString(), QStringLiteral("Luchino"));
    QCOMPARE(d->recordCount(), 5);
}

void TestRecordHelpers::textHelpers()
{
    QCOMPARE(RaddoppiaApici(QStringLiteral("D'Amico")), QStringLiteral("D''Amico"));
    QCOMPARE(RaddoppiaApici(QString()), QString());
    QCOMPARE(RaddoppiaApici(QStringLiteral("l'altro l'uno")), QStringLiteral("l''altro l''uno"));
    QCOMPARE(TestoPerLike(QStringLiteral("ROS*")), QStringLiteral("ROS%"));
    QCOMPARE(TestoPerLike(QStringLiteral("*dell'*")), QStringLiteral("%dell''%"));
    // Day and month change places and lose their leading zeros: 5 March becomes 3/5/2024. A time
    // after the date is dropped, and a day that does not exist throws instead of rolling over into
    // March.
    QCOMPARE(DataPerSql(QStringLiteral("05/03/2024")), QStringLiteral("3/5/2024"));
    QCOMPARE(DataPerSql(QStringLiteral("25/12/2024 10:30:00")), QStringLiteral("12/25/2024"));
    QVERIFY_THROWS_EXCEPTION(SqlError, DataPerSql(QStringLiteral("31/02/2024")));
    QVERIFY_THROWS_EXCEPTION(SqlError, DataPerSql(QStringLiteral("domani")));
}

// A separator closes a piece, so a final one adds none: "10|20|" counts 2, and "|" alone counts 1,
// an empty piece.
void TestRecordHelpers::listPieces_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("pieces"); // pieces 0 .. count + 1

    QTest::newRow("three numbers") << "10|20|30" << 3 << QStringList{"", "10", "20", "30", ""};
    QTest::newRow("with a final separator") << "10|20|" << 2 << QStringList{"", "10", "20", ""};
    QTest::newRow("empty") << "" << 0 << QStringList{"", ""};
    QTest::newRow("one separator alone") << "|" << 1 << QStringList{"", "", ""};
    QTest::newRow("empty pieces keep their blanks") << " a ||\r\n" << 3 << QStringList{"", " a ", "", "\r\n", ""};
}

void TestRecordHelpers::listPieces()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(QStringList, pieces);
    QCOMPARE(ContaCampi(list, u'|'), count);
    // Pieces are numbered from 1. The first and last k, 0 and count + 1, fall outside the list and
    // must give an empty text.
    for (int k = 0; k < pieces.size(); ++k)
        QCOMPARE(EstraiCampo(list, k, u'|'), pieces[k]);
}

// Pieces made only of blanks are dropped, while the others are kept untrimmed. The cut is made at
// each semicolon without regard to quotes.
void TestRecordHelpers::scriptPieces_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("separators and blanks only") << ";\r\n ; \t;" << QStringList{};
    QTest::newRow("no final separator") << "a;b" << QStringList{"a", "b"};
    QTest::newRow("pieces keep their blanks and line breaks")
        << "\r\ninsert 1 ;\r\n\r\n;  update 2\n;\r\n" << QStringList{"\r\ninsert 1 ", "  update 2\n"};
    QTest::newRow("a separator inside a literal still splits") << "insert 'a;b'" << QStringList{"insert 'a", "b'"};
}

void TestRecordHelpers::scriptPieces()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(scriptStatements(script), statements);
}

// The separator added is the first one found in the path, so "C:\a/b" gets a backslash; a path
// without any gets none. The extension is what follows the last dot, without the dot.
void TestRecordHelpers::pathHelpers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("withSeparator");
    QTest::addColumn<QString>("extension");

    QTest::newRow("unix folder") << "/home/parrocchia/documenti" << "/home/parrocchia/documenti/" << "";
    QTest::newRow("already ended") << "/tmp/" << "/tmp/" << "";
    QTest::newRow("windows folder") << "C:\\Archivio" << "C:\\Archivio\\" << "";
    QTest::newRow("mixed: the first separator") << "C:\\a/b" << "C:\\a/b\\" << "";
    QTest::newRow("no separator") << "archivio.mdb" << "archivio.mdb" << "mdb";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("two dots") << "/x/logo.vecchio.jpg" << "/x/logo.vecchio.jpg/" << "jpg";
}

void TestRecordHelpers::pathHelpers()
{
    QFETCH(QString, path);
    QFETCH(QString, withSeparator);
    QFETCH(QString, extension);
    QCOMPARE(AggiungiSeparatorePercorso(path), withSeparator);
    QCOMPARE(EstensioneFile(path), extension);
}

QTEST_GUILESS_MAIN(TestRecordHelpers)
#include "tst_recordhelpers.moc"
