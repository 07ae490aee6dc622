// The print request of every report, as the dispatcher stores it for the
// fixture's person and marriage: each column of this computer's TempStampa row,
// and the row's SQL run on the archive as the report program runs it.

#include "Dataset.h"
#include "PrintDispatcher.h"
#include "Platform.h"
#include "PrintFixture.h"
#include "SqlError.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QtTest>

namespace {

// Differs from headerSpaced only by the missing space before Parrocchia.Logo. The stored SQL is
// compared character by character, so the two cannot be merged.
const QString header = QStringLiteral(
    "SELECT Parrocchia.RagioneSociale, Comuni.Comune,Parrocchia.Logo FROM Parrocchia LEFT JOIN Comuni ON Parrocchia.Comune_Id = Comuni.ID");
const QString headerSpaced = QStringLiteral(
    "SELECT Parrocchia.RagioneSociale, Comuni.Comune, Parrocchia.Logo FROM Parrocchia LEFT JOIN Comuni ON Parrocchia.Comune_Id = Comuni.ID");
// Report 37 expects this text in both of its subreports.
const QString address = QStringLiteral(
    "SELECT Parrocchia.RagioneSociale, Comuni.Comune, Parrocchia.Indirizzo, Parrocchia.Cap, Comuni.Provincia, Province.CAPOLUOGO AS "
    "NomeProvincia, Diocesi.Descrizione as Diocesi FROM ((Parrocchia LEFT JOIN Comuni ON Parrocchia.Comune_Id = Comuni.ID) LEFT JOIN "
    "Province ON Comuni.Provincia = Province.PROVINCIA) LEFT JOIN Diocesi ON Parrocchia.Diocesi_Id = Diocesi.id");

// The margin of the baptism register of a faithful: the confirmation, the
// marriages celebrated and registered, the note; the key follows.
const QString annotationsOf = QStringLiteral(
    "SELECT Cresimato.Id AS Cresima, Fedeli.Cresima_Data, Fedeli.Cresima_Parrocchia, FedeliMatrimoni.Id AS Matrimonio, "
    "FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Parrocchia, Fedeli_1.Cognome AS ConiugeCognome, Fedeli_1.Nome AS "
    "ConiugeNome, Fedeli.Batt_Note FROM ((Fedeli LEFT JOIN Fedeli AS Cresimato ON (Cresimato.Id = Fedeli.Id AND "
    "(Fedeli.Cresima_Data IS NOT NULL OR Fedeli.Cresima_Parrocchia <> ''))) LEFT JOIN FedeliMatrimoni ON "
    "((FedeliMatrimoni.Coniuge1_id = Fedeli.Id OR FedeliMatrimoni.Coniuge2_id = Fedeli.Id) AND FedeliMatrimoni.Matr_Data "
    "IS NOT NULL AND (FedeliMatrimoni.Matr_Vol <> '' OR FedeliMatrimoni.Matr_Num <> '' OR FedeliMatrimoni.Matr_Pag <> "
    "''))) LEFT JOIN Fedeli AS Fedeli_1 ON (Fedeli_1.Id <> Fedeli.Id AND (FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id OR "
    "FedeliMatrimoni.Coniuge2_id = Fedeli_1.Id)) WHERE Fedeli.ID = %1 AND (Cresimato.Id IS NOT NULL OR "
    "FedeliMatrimoni.Id IS NOT NULL OR Fedeli.Batt_Note <> '') ORDER BY FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Id");
// Built from annotationsOf when the program starts. Constants of one source file are initialised
// in the order they are written, so those used by others, here and in the table below, must stay
// above them.
const QString annotations = annotationsOf.arg(42);

// How each report's Query ends for the faithful 42 and the marriage 7 of 42 and 43.
const QString faithful = QStringLiteral(" WHERE Fedeli.ID = 42");
const QString marriage = QStringLiteral(" WHERE FedeliMatrimoni.ID = 7");
// A report that prints one spouse adds the person to the marriage key. Its query therefore no
// longer ends with the text of marriage alone, and a missing person condition fails the check.
const QString firstSpouse = marriage + QStringLiteral(" and Fedeli.Id=42");
const QString secondSpouse = marriage + QStringLiteral(" and Fedeli.Id=43");
// Starts with the end of the last join, so the comparison also proves that nothing stands between
// the join and the ORDER BY.
const QString list = QStringLiteral("Comuni.ID ORDER BY Fedeli.Cognome, Fedeli.Nome");
// Holds the computer name inside the SQL, so it must agree with the name that everyReport() looks
// up.
const QString notices = QStringLiteral(
    "Comuni.ID WHERE TempAvvisi.NomeComputer = 'PC-PROVA' ORDER BY Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita");

// What one report must store and return. Empty texts and null pointers have a meaning of their
// own, given at the fields.
struct Expected
{
    int number;
    // UTF-8 text, since the name for report 23 has an accented letter. It must be read with
    // fromUtf8(), not as Latin-1.
    const char *templateFile;
    // Null when the report has no landscape template. The column then holds an empty text, not
    // NULL.
    const char *landscape;
    // The last part of the query, compared with endsWith(), so the long list of columns and joins
    // before it is not repeated here.
    QString ending;
    // Empty means that the subreport column must be NULL.
    QString sub1;
    QString sub2;
    bool filtro;
    bool presenzaTestata;
    // Rows of the main SQL: one for a single-record report.
    int rows;
};

// The exceptions are few: only report 1 has filtro set, only 13 has presenzaTestata off, and only
// 1 and 38 have a landscape template. Reports 7 and 39 share one template and differ in the
// spouse: 7 ends with person 42 and takes that person's annotations, 39 does the same with 43.
const QList<Expected> expected = {
    {1, "Fedeli.rpt", "FedeliLan.rpt", list, {}, {}, true, true, 4},
    {2, "CertificatoCresima.rpt", nullptr, faithful, header, {}, false, true, 1},
    {3, "CertificatoCresimaUsoMatrimonio.rpt", nullptr, faithful, header, {}, false, true, 1},
    {4, "DichiarazionePadrino.rpt", nullptr, faithful, header, {}, false, true, 1},
    {5, "CertificatoIdoneita.rpt", nullptr, faithful, header, {}, false, true, 1},
    {6, "CertificatoBattesimo.rpt", nullptr, faithful, header, annotations, false, true, 1},
    {7, "CertificatoBattesimoUsoMatrimonio.rpt", nullptr, firstSpouse, header, annotations, false, true, 1},
    {8, "CertificatoMatrimonio.rpt", nullptr, marriage, header, {}, false, true, 1},
    {9, "DispensaPubblicazioniCanoniche.rpt", nullptr, marriage, header, {}, false, true, 1},
    {10, "DomandaCelebrazionePrimaNullaOstaCivile.rpt", nullptr, marriage, header, {}, false, true, 1},
    {11, "DomandaCelebrazioneSenzaPubblicazioneCivile.rpt", nullptr, marriage, header, {}, false, true, 1},
    {12, "DomandaMatrimonioSoloCanonico.rpt", nullptr, marriage, header, {}, false, true, 1},
    {13, "DomandaMatrimonioSoloCanonico_Allegato_B.rpt", nullptr, marriage, header, {}, false, false, 1},
    {14, "DomandaVistoOrdinarioTrascrizioneMatrimonio.rpt", nullptr, marriage, header, {}, false, true, 1},
    {15, "DomandaMatrimonioSoloCanonicoNonTrascrivibile.rpt", nullptr, marriage, header, {}, false, true, 1},
    {16, "DomandaMatrimonioCanonicoDopoCivile.rpt", nullptr, marriage, header, {}, false, true, 1},
    {17, "DomandaMatrimonioDivorziati.rpt", nullptr, marriage, header, {}, false, true, 1},
    {18, "DomandaMatrimonioIrretitoCensura.rpt", nullptr, marriage, header, {}, false, true, 1},
    {19, "DomandaMatrimonioMisto.rpt", nullptr, marriage, header, {}, false, true, 1},
    {20, "DomandaMatrimonioMinorenni.rpt", nullptr, marriage, header, {}, false, true, 1},
    {21, "DomandaMatrimonioParteCattolica_E_ParteNonCattolica.rpt", nullptr, marriage, header, {}, false, true, 1},
    {22, "DomandaMatrimonioParteCattolica_E_ParteNonCattolicaNonBattezzata.rpt", nullptr, marriage, header, {}, false, true, 1},
    {23, "DispensaConsanguineità.rpt", nullptr, marriage, header, {}, false, true, 1},
    {24, "RaccoglitoreDocumentazioneMatrimoniale.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {25, "CertificatoMorte.rpt", nullptr, faithful, {}, {}, false, true, 1},
    {26, "ProvaTestimonialeStatoLibero.rpt", nullptr, faithful, {}, {}, false, true, 1},
    {27, "DichiarazioneGenitoriNubendiMinorenni.rpt", nullptr, faithful, {}, {}, false, true, 1},
    {28, "PubblicazioniMatrimonio.rpt", nullptr, marriage, headerSpaced, {}, false, true, 1},
    {29, "PubblicazioniMatrimonioAltreParrocchie.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {30, "PubblicazioniMatrimonioCasaComunale.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {31, "DichiarazioniMatrimoniMisti.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {32, "DichiarazioniMatrimonioSoloCanonico.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {33, "LicenzaAltroParroco.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {34, "StatoDocumenti.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {35, "AttoMatrimonio.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {36, "RichiestaTrascrizioneEffettiCivili.rpt", nullptr, marriage, {}, {}, false, true, 1},
    {37, "NotificaMatrimonio.rpt", nullptr, marriage, address, address, false, true, 1},
    {38, "Avvisi.rpt", "AvvisiLan.rpt", notices, {}, {}, false, true, 2},
    {39, "CertificatoBattesimoUsoMatrimonio.rpt", nullptr, secondSpouse, header, annotationsOf.arg(43), false, true, 1},
};

// A yes/no column as the archive stores it.
QVariant yesNo(bool on)
{
    // Yes is -1 and no is 0, so a column holding 1 fails the comparison.
    return qint64(on ? -1 : 0);
}

} // namespace

// Runs the same checks once for each entry of the expected table. Every run prints into a new
// fixture, so no request is left over from the report before.
class TestPrintRequestRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyReport_data();
    void everyReport();

private:
    // The two checks are separate functions, and a failed QCOMPARE leaves only the one it stands
    // in. A wrong column therefore does not keep the SQL from being run.
    void checkColumns(const QVariantMap &row, const Expected &report);
    void checkRunsAsTheReportProgramRunsIt(const QVariantMap &row, const Expected &report);
    // Returns -1 when the SQL fails, a count that no report expects.
    int rowCount(const QString &sql);

    TestPlatform m_platform;
    std::unique_ptr<PrintFixture> m_fixture;
};

// The program file must exist before a print, or the dispatcher shows its error message and asks
// the launcher for nothing. The platform's own launcher stays in use here, and its record starts
// empty with the reset.
void TestPrintRequestRow::init()
{
    m_platform.reset();
    PrintFixture::createReportProgram();
    m_fixture = std::make_unique<PrintFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestPrintRequestRow::cleanup()
{
    m_fixture.reset();
}

void TestPrintRequestRow::everyReport_data()
{
    // The position in the table is passed, not the report number: index 0 is report 1 and index 38
    // is report 39. A plain int needs no registration as a meta type, which the struct would.
    QTest::addColumn<int>("index");
    for (int i = 0; i < expected.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("report %1").arg(expected[i].number))) << i;
}

void TestPrintRequestRow::everyReport()
{
    QFETCH(int, index);
    const Expected &report = expected[index];
    // Stores the row and starts the program in one call, so the checks that follow look at the
    // outcome of a single print.
    richiediStampa(m_fixture->db(), report.number);

    const QList<QVariantMap> rows = m_fixture->requestRows(QStringLiteral("PC-PROVA"));
    // Also guards the calls of first() below, which need a row to exist.
    QCOMPARE(rows.size(), 1);
    checkColumns(rows.first(), report);
    checkRunsAsTheReportProgramRunsIt(rows.first(), report);
    // One print asks for one start, whichever report it is.
    QCOMPARE(m_platform.launcher().starts().size(), 1);
}

void TestPrintRequestRow::checkColumns(const QVariantMap &row, const Expected &report)
{
    const QString folder = Platform::programFolder();
    QCOMPARE(row.value("NomeComputer"), QVariant(QStringLiteral("PC-PROVA")));
    QCOMPARE(row.value("NomeProgramma"), QVariant(QStringLiteral("Pievario")));
    // The delivered options: logo on the first page, printer dialog shown.
    QCOMPARE(row.value("LogoPrimaPagina"), QVariant(qint64(1)));
    QCOMPARE(row.value("Setup"), yesNo(true));
    QCOMPARE(row.value("NomeReport"), QVariant(folder + QString::fromUtf8(report.templateFile)));
    const QVariant landscape = row.value("NomeReportLandscape");
    // An empty text and a null one compare equal as QString, so the comparison below could not
    // notice a NULL column. This check has to be made on the variant.
    QVERIFY(!landscape.isNull());
    // For report 1 this is the folder followed by FedeliLan.rpt, for report 2 an empty text.
    QCOMPARE(landscape.toString(), report.landscape ? folder + QLatin1String(report.landscape) : QString());

    const QString query = row.value("Query").toString();
    // On failure the last 120 characters are shown, the part in which the reports differ from one
    // another.
    QVERIFY2(query.startsWith(QLatin1String("SELECT ")) && query.endsWith(report.ending), qPrintable(query.right(120)));
    // The key is appended once.
    QCOMPARE(query.count(QLatin1String(" WHERE ")), report.number == 1 ? 0 : 1);

    // A report without this subreport leaves the column NULL, unlike NomeReportLandscape, where
    // having none is stored as an empty text.
    QCOMPARE(row.value("QuerySottoreport1"), report.sub1.isEmpty() ? QVariant() : QVariant(report.sub1));
    QCOMPARE(row.value("QuerySottoreport2"), report.sub2.isEmpty() ? QVariant() : QVariant(report.sub2));
    // No report in the table has more than two subreports, so columns 3 to 7 must stay NULL for
    // all of them.
    for (int n = 3; n <= 7; ++n)
        QVERIFY2(row.value(QStringLiteral("QuerySottoreport%1").arg(n)).isNull(), qPrintable(QString::number(n)));
    QCOMPARE(row.value("Filtro"), yesNo(report.filtro));
    QCOMPARE(row.value("PresenzaTestata"), yesNo(report.presenzaTestata));

    // Never written: empty, and no for the yes/no.
    QVERIFY(row.value("Parametro").isNull());
    QCOMPARE(row.value("Esportazione"), yesNo(false));
    QVERIFY(row.value("FileEsportazione").isNull());
    QVERIFY(row.value("TipoEsportazione").isNull());
}

void TestPrintRequestRow::checkRunsAsTheReportProgramRunsIt(const QVariantMap &row, const Expected &report)
{
    // The query has to work inside brackets too, where a closing semicolon, for example, would be
    // a syntax error. The count shows that the key selects the right amount: 4 people for report
    // 1, 2 recipients for report 38, and one record for each of the others.
    QCOMPARE(rowCount(QStringLiteral("Select * from (") + row.value("Query").toString() + u')'), report.rows);
    // Two are enough, since checkColumns() requires the remaining subreport columns to be NULL.
    for (int n = 1; n <= 2; ++n) {
        // A NULL column becomes an empty text here and is skipped. Subreport SQL is run as it
        // stands, without the outer SELECT.
        const QString sub = row.value(QStringLiteral("QuerySottoreport%1").arg(n)).toString();
        if (!sub.isEmpty())
            QCOMPARE(rowCount(sub), 1);
    }
}

// Counts by stepping through the result on the connection of form_DB, so the data module has to be
// open.
int TestPrintRequestRow::rowCount(const QString &sql)
{
    int count = 0;
    // The loop is inside the try as well, because an error can also come up while the rows are
    // being read, not just when the query is opened.
    try {
        auto cursor = form_DB->Connessione.query(sql);
        while (cursor->next())
            ++count;
    } catch (const SqlError &e) {
        // Records the engine's message, which the comparison in the caller would not show. qFail()
        // does not leave the function, hence the return after it.
        QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
        return -1;
    }
    return count;
}

QTEST_MAIN(TestPrintRequestRow)
#include "tst_print_requestrow.moc"
