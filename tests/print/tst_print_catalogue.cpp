// The report catalogue's texts: the main SQL of a few reports compared whole with
// the texts they are made of, every report against the assembled statements of
// tests/data/dialect, and the rules that tie reports together.

#include "ReportCatalogue.h"
#include "RequestContext.h"
#include "StatementFile.h"
#include "TestArchive.h"

#include <QtTest>

namespace {

// The fixed texts, as the catalogue must write them.
const QString select2 = QStringLiteral(
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Fedeli.Cresima_Data, Fedeli.Cresima_Vol, Fedeli.Cresima_Pag, Fedeli.Cresima_Num, "
    "Fedeli.Cresima_Vescovo, Fedeli.Cresima_PadrinoMadrinaPaternita, Fedeli.Cresima_Note, Comuni_1.Comune AS "
    "CresimaLuogo, Diocesi.Descrizione AS Diocesi, Fedeli.Cresima_PadrinoMadrina, Clero.Qualifica as QualificaVescovo");
// Starts with a space because it is appended straight to select2. Comuni is joined twice, plain
// for the place of birth and as Comuni_1 for the place of confirmation. The left joins keep a
// person whose place, diocese or bishop is not filled in. FedeliCategoria gives no column to
// select2, but its join is part of the expected text.
const QString from2 = QStringLiteral(
    " FROM ((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) LEFT "
    "JOIN Diocesi ON Fedeli.Cresima_Diocesi_id = Diocesi.id) LEFT JOIN Clero ON Fedeli.Cresima_Vescovo_id = Clero.id");
// Both spouses come from the same table: Fedeli is the one printed under plain names, Fedeli_1 the
// one under the Coniuge_ names. The text ends without a space or comma, so coupleRecord, which
// starts with a comma, can follow directly.
const QString s1 = QStringLiteral(
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso");
// Here the second spouse, Fedeli_1, is joined to the marriage before the first one, the reverse of
// f2 and f3. Both are inner joins, so a marriage that lacks either spouse gives no row.
const QString from12 = QStringLiteral(
    " FROM (FedeliMatrimoni INNER JOIN (Fedeli AS Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON Fedeli_1.LuogoNascita_id "
    "= Comuni_1.ID) ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id) INNER JOIN ((Fedeli LEFT JOIN FedeliCategoria ON "
    "Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) ON "
    "FedeliMatrimoni.Coniuge1_id = Fedeli.Id");
// Stops in the middle of a column, after "AS ", and t1 goes on with the alias. With the space t1
// begins with, the joined text has two spaces there. The comparison is exact, so both must stay.
const QString s2 = QStringLiteral(
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso, Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, "
    "Comuni_2.Comune AS Battesimo_Luogo_Fedele, Comuni_2.Provincia AS Battesimo_Provincia_Fedele, "
    "Fedeli_1.Batt_Parrocchia AS Batt_Parrocchia_Coniuge, Fedeli_1.Batt_DataBattesimo AS DataBattesimoConiuge, "
    "Comuni_3.Comune AS ");
// Only makes sense after s2, whose last column it names. The residence of Fedeli comes through
// Comuni_4 and that of Fedeli_1 through Comuni_5.
const QString t1 = QStringLiteral(
    " ComuneBattesimoConiuge, Comuni_3.Provincia AS ProvinciaBattesimoConiuge, StatoCivile.Descrizione AS "
    "StatoCivileFedele, StatoCivile_1.Descrizione AS StatoCivileConiuge, Professioni.Descrizione AS "
    "ProfessioneFedele, Professioni_1.Descrizione AS ProfessioneConiuge, Comuni_4.Comune AS ComuneResidenzaFedele, "
    "Comuni_4.Provincia AS ProvinciaResidenzaFedele, Fedeli.Cap AS CapResidenzaFedele, Fedeli.Indirizzo AS "
    "IndirizzoResidenzaFedele, Fedeli_1.Cap AS CapResidenzaConiuge, Fedeli_1.Indirizzo AS IndirizzoResidenzaConiuge, "
    "Comuni_5.Comune AS ComuneResidenzaConiuge, Comuni_5.Provincia AS ProvinciaResidenzaConiuge, Fedeli.Telefono AS "
    "FedeleTelefono, Fedeli_1.Telefono AS ConiugeTelefono");
// Six joins on Comuni, in pairs: birth is Comuni and Comuni_1, baptism Comuni_2 and Comuni_3,
// residence Comuni_4 and Comuni_5. In each pair the first belongs to Fedeli and the second to
// Fedeli_1. StatoCivile, Professioni and their _1 copies follow the same rule.
const QString f2 = QStringLiteral(
    " FROM (FedeliMatrimoni INNER JOIN ((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
    "FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON "
    "Fedeli.Batt_Luogo_id = Comuni_2.ID) LEFT JOIN StatoCivile ON Fedeli.StatoCivile_id = StatoCivile.id) LEFT JOIN "
    "Professioni ON Fedeli.Professione_id = Professioni.id) LEFT JOIN Comuni AS Comuni_4 ON "
    "Fedeli.ComuneResidenza_id = Comuni_4.ID) ON FedeliMatrimoni.Coniuge1_id = Fedeli.Id) INNER JOIN (((((Fedeli AS "
    "Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON Fedeli_1.LuogoNascita_id = Comuni_1.ID) LEFT JOIN Comuni AS Comuni_3 "
    "ON Fedeli_1.Batt_Luogo_id = Comuni_3.ID) LEFT JOIN StatoCivile AS StatoCivile_1 ON Fedeli_1.StatoCivile_id = "
    "StatoCivile_1.id) LEFT JOIN Professioni AS Professioni_1 ON Fedeli_1.Professione_id = Professioni_1.id) LEFT "
    "JOIN Comuni AS Comuni_5 ON Fedeli_1.ComuneResidenza_id = Comuni_5.ID) ON FedeliMatrimoni.Coniuge2_id = "
    "Fedeli_1.Id");
// The joins of f2 plus one on Diocesi for each spouse's baptism, Diocesi for Fedeli and Diocesi_1
// for Fedeli_1. act2 selects from both, so it cannot be used with f2. The extra join also adds one
// opening bracket to each spouse's group.
const QString f3 = QStringLiteral(
    " FROM (FedeliMatrimoni INNER JOIN (((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
    "FedeliCategoria.ID) LEFT JOIN Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON "
    "Fedeli.Batt_Luogo_id = Comuni_2.ID) LEFT JOIN StatoCivile ON Fedeli.StatoCivile_id = StatoCivile.id) LEFT JOIN "
    "Professioni ON Fedeli.Professione_id = Professioni.id) LEFT JOIN Comuni AS Comuni_4 ON "
    "Fedeli.ComuneResidenza_id = Comuni_4.ID) LEFT JOIN Diocesi ON Fedeli.Batt_Diocesi_Id = Diocesi.id) ON "
    "FedeliMatrimoni.Coniuge1_id = Fedeli.Id) INNER JOIN ((((((Fedeli AS Fedeli_1 LEFT JOIN Comuni AS Comuni_1 ON "
    "Fedeli_1.LuogoNascita_id = Comuni_1.ID) LEFT JOIN Comuni AS Comuni_3 ON Fedeli_1.Batt_Luogo_id = Comuni_3.ID) "
    "LEFT JOIN StatoCivile AS StatoCivile_1 ON Fedeli_1.StatoCivile_id = StatoCivile_1.id) LEFT JOIN Professioni AS "
    "Professioni_1 ON Fedeli_1.Professione_id = Professioni_1.id) LEFT JOIN Comuni AS Comuni_5 ON "
    "Fedeli_1.ComuneResidenza_id = Comuni_5.ID) LEFT JOIN Diocesi AS Diocesi_1 ON Fedeli_1.Batt_Diocesi_Id = "
    "Diocesi_1.id) ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id");
// The same columns as s2 with the start of t1, but with a single space before
// ComuneBattesimoConiuge. That one character is why the act cannot be put together from s2 and t1.
// It ends in a comma and a space, and act2 starts with another space, so this text has its double
// space at the seam.
const QString act1 = QStringLiteral(
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Fedeli.Cap, Fedeli.Indirizzo, Comuni.Comune AS ComuneNascita, FedeliMatrimoni.Matr_Data, "
    "FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, FedeliMatrimoni.Matr_Pag, Fedeli_1.Cognome AS "
    "Coniuge_Cognome, Fedeli_1.Nome AS Coniuge_Nome, Fedeli_1.DataNascita AS Coniuge_DataNascita, Comuni_1.Comune AS "
    "Coniuge_ComuneNascita, Fedeli_1.Sesso AS Coniuge_Sesso, Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, "
    "Comuni_2.Comune AS Battesimo_Luogo_Fedele, Comuni_2.Provincia AS Battesimo_Provincia_Fedele, "
    "Fedeli_1.Batt_Parrocchia AS Batt_Parrocchia_Coniuge, Fedeli_1.Batt_DataBattesimo AS DataBattesimoConiuge, "
    "Comuni_3.Comune AS ComuneBattesimoConiuge, Comuni_3.Provincia AS ProvinciaBattesimoConiuge, "
    "StatoCivile.Descrizione AS StatoCivileFedele, StatoCivile_1.Descrizione AS StatoCivileConiuge, "
    "Professioni.Descrizione AS ProfessioneFedele, Professioni_1.Descrizione AS ProfessioneConiuge, ");
// Repeats the residence and telephone columns of t1, then adds what only the act shows: the
// diocese of baptism, the date of confirmation and the parish of each spouse.
const QString act2 = QStringLiteral(
    " Comuni_4.Comune AS ComuneResidenzaFedele, Comuni_4.Provincia AS ProvinciaResidenzaFedele, Fedeli.Cap AS "
    "CapResidenzaFedele, Fedeli.Indirizzo AS IndirizzoResidenzaFedele, Fedeli_1.Cap AS CapResidenzaConiuge, "
    "Fedeli_1.Indirizzo AS IndirizzoResidenzaConiuge, Comuni_5.Comune AS ComuneResidenzaConiuge, Comuni_5.Provincia "
    "AS ProvinciaResidenzaConiuge, Fedeli.Telefono AS FedeleTelefono, Fedeli_1.Telefono AS ConiugeTelefono, "
    "Diocesi.Descrizione AS Fedele_Battesimo_Diocesi, Diocesi_1.Descrizione AS Coniuge_Battesimo_Diocesi, "
    "Fedeli.Cresima_Data AS Cresima_Data_Fedele, Fedeli_1.Cresima_Data AS Cresima_Data_Coniuge, Fedeli.Parrocchia AS "
    "Fedele_Parrocchia, Fedeli_1.Parrocchia AS ConiugeParrocchia");
// The numbered aliases mean something else here than in f2: Comuni_1 is the place of confirmation,
// Comuni_2 the residence, Comuni_3 the baptism and Comuni_4 the wedding. Diocesi is the diocese of
// confirmation and Diocesi_1 that of the wedding. Columns cannot be moved between the two families
// of texts without changing their alias.
const QString select7 = QStringLiteral(
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.Email, "
    "Fedeli.DataNascita, Comuni.Comune AS ComuneNascita, Comuni.Provincia AS ProvinciaNascita, Fedeli.Cap, "
    "Fedeli.Indirizzo, Comuni_2.Comune AS ComuneResidenza, Comuni_3.Comune AS ComuneBattesimo, "
    "Fedeli.Batt_DataBattesimo, Fedeli.Batt_Vol, Fedeli.Batt_Num, Fedeli.Batt_Pag, Fedeli.Batt_Padrino, "
    "Fedeli.Batt_Madrina, Fedeli.Batt_Parroco, Fedeli.Batt_Note, Fedeli.Cresima_Data, Diocesi.Descrizione AS "
    "CresimaDiocesi, Comuni_1.Comune AS CresimaComune, Fedeli_1.Cognome AS ConiugeCognome, Fedeli_1.Nome AS "
    "ConiugeNome, FedeliMatrimoni.Matr_Data, Comuni_4.Comune AS MatrimonioComune, Diocesi_1.Descrizione AS "
    "MatrimonioDiocesi, Fedeli.Cresima_Parrocchia, FedeliMatrimoni.Matr_Parrocchia, Fedeli.Paternita, "
    "Fedeli.Maternita");
// Starts from the marriage, so the person printed needs one. That person, Fedeli, is joined as
// first spouse with an inner join; the other spouse, Fedeli_1, with a left join, so the row
// remains when the second spouse is not recorded.
const QString from7 = QStringLiteral(
    " FROM (((FedeliMatrimoni LEFT JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id) INNER JOIN "
    "((((((Fedeli LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = FedeliCategoria.ID) LEFT JOIN Comuni ON "
    "Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN Comuni AS Comuni_2 ON Fedeli.ComuneResidenza_id = Comuni_2.ID) "
    "LEFT JOIN Comuni AS Comuni_3 ON Fedeli.Batt_Luogo_id = Comuni_3.ID) LEFT JOIN Diocesi ON "
    "Fedeli.Cresima_Diocesi_id = Diocesi.id) LEFT JOIN Comuni AS Comuni_1 ON Fedeli.Cresima_Luogo_id = Comuni_1.ID) "
    "ON FedeliMatrimoni.Coniuge1_id = Fedeli.Id) LEFT JOIN Comuni AS Comuni_4 ON FedeliMatrimoni.Matr_Luogo_id = "
    "Comuni_4.ID) LEFT JOIN Diocesi AS Diocesi_1 ON FedeliMatrimoni.Matr_Diocesi_id = Diocesi_1.id");
// The columns the documents add to those texts: where the register puts a
// baptism, the provinces of birth, and what it stores of a marriage with the
// parents of both spouses.
const QString baptismPlace = QStringLiteral(", Fedeli.Batt_Parrocchia, Comuni_3.Provincia AS ProvinciaBattesimo");
// Starts with a comma, so it can follow s1, t1 or act2. It takes Comuni and Comuni_1 as the
// birthplaces of the two spouses, which holds in from12, f2 and f3. In from7, Comuni_1 is the
// place of confirmation, so this text does not belong there.
const QString coupleRecord =
    QStringLiteral(", Comuni.Provincia AS ProvinciaNascita, Comuni_1.Provincia AS Coniuge_ProvinciaNascita, "
                   "FedeliMatrimoni.Matr_Parrocchia, FedeliMatrimoni.Matr_Parroco, FedeliMatrimoni.Matr_Coniuge1_Testimone1, "
                   "FedeliMatrimoni.Matr_Coniuge1_Testimone2, FedeliMatrimoni.Matr_Coniuge2_Testimone1, "
                   "FedeliMatrimoni.Matr_Coniuge2_Testimone2, Fedeli.Paternita, Fedeli.Maternita, Fedeli_1.Paternita AS "
                   "Coniuge_Paternita, Fedeli_1.Maternita AS Coniuge_Maternita");
// Persons and notices are joined by the computer name alone, so each person listed for a computer
// is paired with each notice of that computer. Two persons and one notice give two rows, the same
// Testo on both. The left join on Comuni keeps a person without a residence.
const QString noticeHead = QStringLiteral(
    "SELECT Fedeli.Cognome, Fedeli.Nome, Fedeli.Indirizzo, Fedeli.Telefono AS FedeleTelefono, Fedeli.Cellulare AS "
    "FedeleCellulare, Fedeli.Cap, Fedeli.CodFiscale, Comuni.Comune, Comuni.Provincia, TempAvvisi.Testo, "
    "Fedeli.Parrocchia FROM ((TempAvvisiFedeli INNER JOIN Fedeli ON TempAvvisiFedeli.Fedele_ID = Fedeli.Id) INNER "
    "JOIN TempAvvisi ON TempAvvisiFedeli.NomeComputer = TempAvvisi.NomeComputer) LEFT JOIN Comuni ON "
    "Fedeli.ComuneResidenza_id = Comuni.ID");
// Kept apart from the head because the WHERE clause with the computer name goes between them.
const QString noticeOrder = QStringLiteral(
    " ORDER BY Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita");

// The same numbers as the records of PrintFixture, although no archive is opened here: the texts
// are built from these values alone. The faithful and the first spouse are both 42, so only the
// second spouse's 43 shows which spouse a text was built for.
RequestContext fixtureContext(const QString &computer = QStringLiteral("PC-PROVA"))
{
    RequestContext context;
    context.faithfulId = 42;
    context.marriageId = 7;
    context.firstSpouseId = 42;
    context.secondSpouseId = 43;
    context.computerName = computer;
    return context;
}

QString mainSql(int number, const RequestContext &context = fixtureContext())
{
    const ReportEntry *entry = ReportCatalogue::entry(number);
    // QVERIFY cannot be used here, since on failure it returns without a value. A wrong number
    // therefore ends the whole run instead of failing one test.
    if (!entry)
        qFatal("no report %d", number);
    return ReportCatalogue::mainSql(*entry, context);
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// for each row. Some tests compare with the texts above, some with the statements file, and some
// compare reports with each other, so a change to a report's SQL usually has to be made in more
// than one place.
class TestPrintCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeTexts_data();
    void wholeTexts();
    void assembledStatements_data();
    void assembledStatements();
    void secondSpouseIsTheFirstWithTheJoinsExchanged();
    void sharedMainSql_data();
    void sharedMainSql();
    void missingKeysAreZero();
    void computerNameIsQuoted();
    void numbersOutsideTheCatalogue();
};

void TestPrintCatalogue::wholeTexts_data()
{
    // Name and type of a column must agree with the QFETCH that reads it; a mismatch shows only
    // when the test runs.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    const QString marriageKey = QStringLiteral(" WHERE FedeliMatrimoni.ID = 7");
    QTest::newRow("2 confirmation") << 2 << select2 + from2 + QStringLiteral(" WHERE Fedeli.ID = 42");
    // Report 7 is narrowed by marriage and by person: the text ends in " WHERE FedeliMatrimoni.ID
    // = 7 and Fedeli.Id=42", with no spaces around the second equals sign.
    QTest::newRow("7 baptism, first spouse")
        << 7 << select7 + baptismPlace + from7 + marriageKey + QStringLiteral(" and Fedeli.Id=42");
    QTest::newRow("12 second spouse joined first") << 12 << s1 + coupleRecord + from12 + marriageKey;
    QTest::newRow("28 banns") << 28 << s2 + t1 + coupleRecord + f2 + marriageKey;
    QTest::newRow("35 act") << 35 << act1 + act2 + coupleRecord + f3 + marriageKey;
    QTest::newRow("38 notices") << 38 << noticeHead + QStringLiteral(" WHERE TempAvvisi.NomeComputer = 'PC-PROVA'") + noticeOrder;
}

void TestPrintCatalogue::wholeTexts()
{
    QFETCH(int, number);
    QFETCH(QString, expected);
    const QString sql = mainSql(number);
    // A difference in length fails here as two plain numbers, easier to read than two texts of
    // many hundred characters. Texts of equal length are still compared in full below.
    QCOMPARE(sql.size(), expected.size());
    QCOMPARE(sql, expected);
}

// The statements file has the main and sub-report SQL of every report, assembled
// for the faithful 1, the marriage 1 of the faithful 1 and 2, and the computer PC1.
void TestPrintCatalogue::assembledStatements_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub1");
    QTest::addColumn<QString>("sub2");
    const QVector<NamedStatement> file = readStatementFile(TestArchive::sourceFile(QStringLiteral("tests/data/dialect/reports.sql")));
    // Returns before any row is added, so a missing file is reported once and by name, not as a
    // failure of each report.
    QVERIFY2(!file.isEmpty(), "tests/data/dialect/reports.sql is missing");
    for (int n = ReportCatalogue::first; n <= ReportCatalogue::last; ++n) {
        // The number is padded to two digits with zeros: 7 gives "report-07-", and the main
        // statement is looked up as "report-07-main".
        const QString name = QStringLiteral("report-%1-").arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << n << statementNamed(file, name + QStringLiteral("main"))
                                        << statementNamed(file, name + QStringLiteral("sub1"))
                                        << statementNamed(file, name + QStringLiteral("sub2"));
    }
}

void TestPrintCatalogue::assembledStatements()
{
    QFETCH(int, number);
    QFETCH(QString, main);
    QFETCH(QString, sub1);
    QFETCH(QString, sub2);
    // These values must stay those the statements file was assembled with; changing one here makes
    // the reports that use that key differ from the file.
    RequestContext context;
    context.faithfulId = 1;
    context.marriageId = 1;
    context.firstSpouseId = 1;
    context.secondSpouseId = 2;
    context.computerName = QStringLiteral("PC1");
    const ReportEntry *entry = ReportCatalogue::entry(number);
    QVERIFY(entry);
    // An empty main text means the file has no statement for this number. It is caught here,
    // before the comparison, so the failure points at the file and not at the catalogue.
    QVERIFY(!main.isEmpty());
    QCOMPARE(ReportCatalogue::mainSql(*entry, context), main);
    // A report without this sub-report gives no value, which becomes an empty string and must meet
    // an empty text from the file. A sub-report present on one side only therefore fails.
    QCOMPARE(ReportCatalogue::subreportSql(entry->subReport1, context).value_or(QString()), sub1);
    QCOMPARE(ReportCatalogue::subreportSql(entry->subReport2, context).value_or(QString()), sub2);
}

// Derives the text of report 39 from that of report 7 instead of writing it out again. The two
// must change together: a column or join added to only one of them fails here.
void TestPrintCatalogue::secondSpouseIsTheFirstWithTheJoinsExchanged()
{
    const QString first = mainSql(7);
    const QString second = mainSql(39);
    const QString one = QStringLiteral("FedeliMatrimoni.Coniuge1_id");
    const QString two = QStringLiteral("FedeliMatrimoni.Coniuge2_id");
    // Each spouse is joined once: the two join conditions are all there is to exchange.
    QCOMPARE(first.count(one), 1);
    QCOMPARE(first.count(two), 1);
    QString exchanged = first;
    // Three steps through a character that does not occur in SQL. Replacing directly would lose a
    // side: once Coniuge1_id has become Coniuge2_id, the way back would turn both into
    // Coniuge1_id.
    exchanged.replace(one, QStringLiteral("\x01")).replace(two, one).replace(QStringLiteral("\x01"), two);
    QVERIFY(exchanged.endsWith(QStringLiteral(" WHERE FedeliMatrimoni.ID = 7 and Fedeli.Id=42")));
    // Replaces the last two characters, the 42 that the check above has just found there, with the
    // second spouse's 43. This relies on both Ids having two digits.
    exchanged.replace(exchanged.size() - 2, 2, QStringLiteral("43"));
    QCOMPARE(second, exchanged);
    // Spelled out as well, so that the roles are fixed and not just the exchange: Fedeli, the
    // person printed, is now the second spouse, and the left-joined Fedeli_1 the first.
    QVERIFY(second.contains(QStringLiteral("LEFT JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id")));
    QVERIFY(second.contains(QStringLiteral(" ON FedeliMatrimoni.Coniuge2_id = Fedeli.Id)")));
}

// Each row is a group of reports that send one and the same text. Reports 28 and 35 are also
// compared whole in wholeTexts(), which through this test covers the rest of their groups. Report
// 12 is not in the couple summary, because its joins come in another order.
void TestPrintCatalogue::sharedMainSql_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("godparent and suitability") << QList<int>{4, 5};
    QTest::newRow("couple summary") << QList<int>{8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 31, 32, 36};
    QTest::newRow("full couple data") << QList<int>{24, 28, 29, 30, 33};
    QTest::newRow("marriage act") << QList<int>{35, 37};
}

void TestPrintCatalogue::sharedMainSql()
{
    QFETCH(QList<int>, numbers);
    // Any member would do as the reference. The second loop below makes the groups complete as
    // well as equal: a new report that sends the same text must be added to its list, or the test
    // fails.
    const QString shared = mainSql(numbers.first());
    for (int n : numbers)
        QCOMPARE(mainSql(n), shared);
    // No other report sends the same text.
    for (int n = ReportCatalogue::first; n <= ReportCatalogue::last; ++n)
        if (!numbers.contains(n))
            QVERIFY2(mainSql(n) != shared, qPrintable(QString::number(n)));
}

void TestPrintCatalogue::missingKeysAreZero()
{
    // A context with nothing set, as when no record is shown. The text must still be a whole
    // statement with 0 for the key, not one that breaks off after the equals sign.
    const RequestContext nothing;
    // The expected ending includes the tail of the last join, which also checks that exactly one
    // space separates it from WHERE.
    QVERIFY(mainSql(2, nothing).endsWith(QStringLiteral("Clero.id WHERE Fedeli.ID = 0")));
    QVERIFY(mainSql(8, nothing).endsWith(QStringLiteral("Fedeli_1.Id WHERE FedeliMatrimoni.ID = 0")));
    QVERIFY(mainSql(39, nothing).endsWith(QStringLiteral("Diocesi_1.id WHERE FedeliMatrimoni.ID = 0 and Fedeli.Id=0")));
    // Report 1 uses no key and no computer name, so its text is the same with an empty context and
    // a full one.
    QCOMPARE(mainSql(1, nothing), mainSql(1));
    // The baptism's annotations are narrowed to the same person as its main SQL.
    const std::optional<QString> annotations = ReportCatalogue::subreportSql(ReportCatalogue::entry(6)->subReport2, nothing);
    QVERIFY(annotations);
    // The open bracket after AND shows that the key is added in front of the sub-report's own
    // condition, which stays grouped as a whole.
    QVERIFY(annotations->contains(QStringLiteral(" WHERE Fedeli.ID = 0 AND (")));
}

void TestPrintCatalogue::computerNameIsQuoted()
{
    const QString sql = mainSql(38, fixtureContext(QStringLiteral("PC-DELL'UFFICIO")));
    // The apostrophe is doubled inside the literal: DELL'UFFICIO becomes DELL''UFFICIO. Left
    // single, it would end the literal after DELL.
    QCOMPARE(sql, noticeHead + QStringLiteral(" WHERE TempAvvisi.NomeComputer = 'PC-DELL''UFFICIO'") + noticeOrder);
}

void TestPrintCatalogue::numbersOutsideTheCatalogue()
{
    // 0 and 40 are the numbers just outside the range, -1 and 100 lie further out. Each must give
    // a null entry, which is what mainSql() above tests for.
    for (int n : {-1, 0, 40, 100})
        QVERIFY2(!ReportCatalogue::entry(n), qPrintable(QString::number(n)));
    // Catches an entry that sits under the wrong number, for instance after a report is inserted
    // in the middle of the table.
    for (int n = ReportCatalogue::first; n <= ReportCatalogue::last; ++n)
        QCOMPARE(ReportCatalogue::entry(n)->number, n);
}

// No application object is created: the tests only build and compare text. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestPrintCatalogue)
#include "tst_print_catalogue.moc"
