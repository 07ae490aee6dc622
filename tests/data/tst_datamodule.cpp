// The data module: its standing queries on the delivered archive, the computer
// name and the memo display handler.

#include "Fixture.h"
#include "StatementFile.h"
#include "TestArchive.h"
#include "Tform_DB.h"

#include <QtTest>

// Each test builds its own Tform_DB, passing the computer name to the constructor, and those that
// need rows open its Connessione on a TestArchive of their own. A slot ending in _data fills a
// table, and QtTest runs the slot of the same name once for each of its rows.
class TestDataModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standingQueriesAreAsWritten();
    void standingQueriesOpenOnTheDeliveredArchive();
    void municipalitiesOfTodayAndOfThePast_data();
    void municipalitiesOfTodayAndOfThePast();
    void computerName_data();
    void computerName();
    void convertiMemoShowsTheFirstHundredCharacters();
};

// Needs no archive: the queries are checked as the constructor leaves them. A query is matched by
// its text alone, against the statements whose name starts with "standing-", so object names and
// statement names need not correspond.
void TestDataModule::standingQueriesAreAsWritten()
{
    Tform_DB module(QStringLiteral("PC"));
    const QVector<NamedStatement> written = readStatementFile(TestArchive::sourceFile(QStringLiteral("tests/data/dialect/statements.sql")));
    int compared = 0;
    for (Dataset *q : module.standingQueries()) {
        QVERIFY2(!q->active(), qPrintable(q->objectName()));
        // Filtering is on with an empty filter text, so a window only has to call setFilter() for
        // it to take effect.
        QVERIFY(q->filtered());
        QVERIFY(q->filter().isEmpty());
        // The module's line breaks are the two characters of the original files.
        const QString sql = QString(q->sql()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        bool found = false;
        for (const NamedStatement &s : written)
            found = found || (s.name.startsWith(QLatin1String("standing-")) && s.sql == sql);
        QVERIFY2(found, qPrintable(q->objectName() + QStringLiteral(": ") + q->sql()));
        ++compared;
    }
    // The count catches a shortened list, which would otherwise pass the loop with fewer
    // comparisons. A further standing query needs its statement in the file and this number
    // raised.
    QCOMPARE(compared, 29);
    // The loop compares after turning \r\n into \n, so the two-character line break itself is
    // checked here, together with the space before it.
    QVERIFY(module.TableCercaFedeli->sql().endsWith(QStringLiteral("FedeliCategoria.ID \r\norder by Fedeli.NominativoVisualizzato")));
    QVERIFY(module.TableTempAvvisi->sql().endsWith(u' '));
    QCOMPARE(module.SourceProfessioni->dataset(), module.TableProfessioni);
    QCOMPARE(module.SourceProfessioni->objectName(), QStringLiteral("SourceProfessioni"));
    QCOMPARE(module.query(QStringLiteral("TableFedeliMatrimoniVisualizzazione")), module.TableFedeliMatrimoniVisualizzazione);
    QCOMPARE(module.OpenPictureDialog.title, QStringLiteral("Carica immagine.."));
    QCOMPARE(module.SavePictureDialog.filter, QStringLiteral("JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP"));
}

void TestDataModule::standingQueriesOpenOnTheDeliveredArchive()
{
    TestArchive archive;
    QVERIFY(archive.isValid());
    Tform_DB module(QStringLiteral("PC"));
    // Opened for writing because insertSixFaithful() adds its rows through this connection, before
    // the queries open and read them.
    module.Connessione.open(archive.path(), Engine::Mode::ReadWrite);
    insertSixFaithful(module.Connessione);
    for (Dataset *q : module.standingQueries())
        q->open();
    QCOMPARE(module.TableOpzioni->recordCount(), 1);
    QCOMPARE(module.TableParrocchia->recordCount(), 1);
    QCOMPARE(module.TableFedeli->recordCount(), 1);
    QCOMPARE(module.TableCercaFedeli->recordCount(), 6);
    // Categoria is a column of the joined query; originTable() has to name the table it comes
    // from.
    QCOMPARE(module.TableCercaFedeli->fieldByName(QStringLiteral("Categoria"))->originTable(), QStringLiteral("FedeliCategoria"));
    QCOMPARE(module.TableConiugi->fieldByName(QStringLiteral("Cognome"))->asString(), QStringLiteral("BIANCHI"));
    QCOMPARE(module.TableTipoEsportazioniCrystalReport->fieldByName(QStringLiteral("Estensione"))->asString(), QStringLiteral("pdf"));
    // The provinces in the order of their initials, their query's text as written.
    QCOMPARE(module.TableProvince->fieldByName(QStringLiteral("PROVINCIA"))->asString(), QStringLiteral("AG"));
    module.TableProvince->last();
    QCOMPARE(module.TableProvince->fieldByName(QStringLiteral("PROVINCIA"))->asString(), QStringLiteral("VV"));

    // A filter set by one window is seen through every source bound to the query.
    module.TableCercaFedeli->setFilter(QStringLiteral("Cognome like 'ROS*'"));
    // Three of the six surnames start with "ros" in some mix of capitals. The source hands out the
    // query itself, so it has no rows or filter of its own.
    QCOMPARE(module.SourceCercaFedeli->dataset()->recordCount(), 3);
}

// "today" says whether TableComuni must hold the key; "shown" is the Luogo text expected in
// TableComuniStorici.
void TestDataModule::municipalitiesOfTodayAndOfThePast_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("today");
    QTest::addColumn<QString>("shown");
    QTest::newRow("today's") << qint64(1) << true << "Agliè";
    QTest::newRow("a state") << qint64(7905) << true << "Afghanistan";
    QTest::newRow("ceased") << qint64(102238) << false << "Castelnuovo d'Istria (soppresso nel 1947)";
    QTest::newRow("ceased in a province of today") << qint64(100003) << false << "Abbadia Alpina (soppresso nel 1928)";
}

// TableComuni (the list, residence, the parish) holds today's municipalities;
// TableComuniStorici (the places of the past) the ceased ones too, marked.
void TestDataModule::municipalitiesOfTodayAndOfThePast()
{
    QFETCH(qint64, id);
    QFETCH(bool, today);
    QFETCH(QString, shown);
    TestArchive archive;
    QVERIFY(archive.isValid());
    Tform_DB module(QStringLiteral("PC"));
    module.Connessione.open(archive.path(), Engine::Mode::ReadOnly);
    module.TableComuni->open();
    module.TableComuniStorici->open();
    // These counts are tied to the delivered archive: 8120 rows here and 10050 in the next query,
    // the 1930 more being the ceased ones.
    QCOMPARE(module.TableComuni->recordCount(), 7904 + 216);
    QCOMPARE(module.TableComuniStorici->recordCount(), 7904 + 216 + 1930);

    // For a ceased key such as 102238 the right answer is a failed search here and a successful
    // one in the next line, which also makes that row current for the Luogo check.
    QCOMPARE(module.TableComuni->locate(QStringLiteral("ID"), id), today);
    QVERIFY(module.TableComuniStorici->locate(QStringLiteral("ID"), id));
    QCOMPARE(module.TableComuniStorici->fieldByName(QStringLiteral("Luogo"))->asString(), shown);
}

void TestDataModule::computerName_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("kept");
    QTest::newRow("unreadable") << "" << "SenzaNome";
    QTest::newRow("short") << "SEGRETERIA" << "SEGRETERIA";
    // Longer than fifteen characters: kept whole, as the report program reads it.
    QTest::newRow("long") << "ufficio-parrocchiale-secondo-piano" << "ufficio-parrocchiale-secondo-piano";
    // The apostrophe is kept single, so code that puts the name into a statement has to bind or
    // quote it.
    QTest::newRow("apostrophe") << "PC-DELL'UFFICIO" << "PC-DELL'UFFICIO";
}

void TestDataModule::computerName()
{
    QFETCH(QString, read);
    QFETCH(QString, kept);
    Tform_DB module(read);
    // Constructing the module is what sets NomeComputerLocale, so the module must exist before the
    // name is read.
    QCOMPARE(NomeComputerLocale, kept);
}

void TestDataModule::convertiMemoShowsTheFirstHundredCharacters()
{
    TestArchive archive;
    Tform_DB module(QStringLiteral("PC"));
    module.Connessione.open(archive.path(), Engine::Mode::ReadWrite);
    // 103 characters, with the è as the hundredth. In UTF-8 it fills bytes 100 and 101, so a cut
    // counted in bytes would lose or break it.
    const QString longText = QString(99, u'a') + QStringLiteral("èxyz");
    runStatements(module.Connessione, {QStringLiteral("insert into Avvisi (Descrizione, Testo) values ('1 breve', 'Messa alle 10')"),
                                       QStringLiteral("insert into Avvisi (Descrizione, Testo) values ('2 lungo', '%1')").arg(longText)});
    module.TableAvvisi->open();
    // The same Field serves both rows: it reads whichever row is current, so the pointer stays
    // good after next().
    Field *testo = module.TableAvvisi->field(2);
    QCOMPARE(testo->name(), QStringLiteral("Testo"));
    testo->setOnGetText(&Tform_DB::ConvertiMemo);
    QCOMPARE(testo->displayText(), QStringLiteral("Messa alle 10"));
    module.TableAvvisi->next();
    QCOMPARE(testo->displayText(), QString(99, u'a') + QStringLiteral("è"));
    // The handler shortens only the display text; the value behind it keeps its full length.
    QCOMPARE(testo->asString(), longText);
}

// Runs without a GUI application. The moc file has to be included below because a class with
// Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
