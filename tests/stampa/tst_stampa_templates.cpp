// Every template of reports/, laid out as the report program lays it out: the
// catalogue's request for its report, that report's own SQL run on an archive
// with a few rows of every kind the reports read, and the sub-reports bound. A
// field that a template (or a fragment it includes) names and its SQL does not
// return fails. The reports whose template is not written yet are listed.

#include "Platform.h"
#include "ReportCatalogue.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportRun.h"
#include "SqlError.h"
#include "StampaFixture.h"
#include "TestPlatform.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

QString sourceTemplate(const QString &fileName)
{
    return QStringLiteral(PIEVARIO_SOURCE_DIR "/reports/") + fileName;
}

// The faithful 1 and 2, baptised, confirmed and married to each other; the
// second deceased; this computer's notice sent to both.
void fillArchive(Engine &archive, const QString &computerName)
{
    archive.execute(QStringLiteral("UPDATE Fedeli SET Batt_DataBattesimo = #4/6/1980#, Batt_Vol = 'XII', Batt_Num = '145', "
                                   "Batt_Pag = '73', Batt_Padrino = 'Giuseppe Bianchi', Batt_Parroco = 'Don Luigi', "
                                   "Cresima_Data = #5/15/1993#, Cresima_Vescovo = 'Mons. Verdi', ComuneResidenza_id = 5, "
                                   "Indirizzo = 'Via Roma 1', Cap = '00100' WHERE Id IN (1, 2)"));
    archive.execute(QStringLiteral("UPDATE Fedeli SET Morte_DataOra = #1/2/2020 10:30:00#, Morte_Eta = '37' WHERE Id = 2"));
    archive.execute(QStringLiteral("INSERT INTO FedeliMatrimoni (Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Parroco) "
                                   "VALUES (1, 2, #9/10/2005#, 'Don Luigi')"));
    archive.execute(QStringLiteral("INSERT INTO TempAvvisi (NomeComputer, Testo) VALUES (?, 'Festa patronale')"), {computerName});
    for (int faithful : {1, 2})
        archive.execute(QStringLiteral("INSERT INTO TempAvvisiFedeli (NomeComputer, Fedele_ID) VALUES (?, ?)"),
                        {computerName, faithful});
}

} // namespace

class TestStampaTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyWrittenTemplateFitsItsReportsData_data();
    void everyWrittenTemplateFitsItsReportsData();
    void misspeltFieldFails_data();
    void misspeltFieldFails();

private:
    // The request of a report of the catalogue, run up to its laid-out pages
    // with `templateFile` of the program folder as its template.
    std::unique_ptr<ReportRun> layOut(int number, const QString &templateFile);

    TestPlatform m_platform;
    std::unique_ptr<StampaFixture> m_fixture;
};

void TestStampaTemplates::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
    fillArchive(m_fixture->archive(), Platform::computerName());
}

std::unique_ptr<ReportRun> TestStampaTemplates::layOut(int number, const QString &templateFile)
{
    RequestContext context;
    context.faithfulId = 1;
    context.marriageId = 1;
    context.firstSpouseId = 1;
    context.secondSpouseId = 2;
    m_fixture->writeCatalogueRequest(number, context,
                                     {{QStringLiteral("NomeReport"), StampaFixture::programFile(templateFile)}});
    auto run = std::make_unique<ReportRun>();
    if (!run->readArchivePath())
        qFatal("no percorso.txt in the fixture");
    run->openArchive();
    if (!run->readRequest())
        qFatal("the fixture's request was not read");
    run->openSubreportData();
    run->openMainData();
    run->openTemplate();
    run->layOut();
    return run;
}

void TestStampaTemplates::everyWrittenTemplateFitsItsReportsData_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("templateFile");
    QStringList notWritten;
    for (int number = ReportCatalogue::first; number <= ReportCatalogue::last; ++number) {
        const ReportEntry *entry = ReportCatalogue::entry(number);
        for (const char *file : {entry->templateFile, entry->landscapeTemplateFile}) {
            if (!file)
                continue;
            const QString name = QString::fromUtf8(file);
            if (QFile::exists(sourceTemplate(name)))
                QTest::addRow("%02d %s", number, file) << number << name;
            else
                notWritten.append(QStringLiteral("%1 %2").arg(number).arg(name));
        }
    }
    if (!notWritten.isEmpty())
        qInfo("Templates not written yet (%lld): %s", qlonglong(notWritten.size()), qPrintable(notWritten.join(QStringLiteral(", "))));
}

void TestStampaTemplates::everyWrittenTemplateFitsItsReportsData()
{
    QFETCH(int, number);
    QFETCH(QString, templateFile);
    QVERIFY2(QFile::exists(StampaFixture::programFile(templateFile)),
             "the build copies every template of reports/ into the program folder");
    try {
        const std::unique_ptr<ReportRun> run = layOut(number, templateFile);
        QVERIFY(run->document()->pageCount() > 0);
    } catch (const ReportError &error) {
        QFAIL(qPrintable(error.message()));
    } catch (const SqlError &error) {
        QFAIL(qPrintable(error.message()));
    }
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaTemplates::misspeltFieldFails_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("misspelt");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in the template") << QStringLiteral("CertificatoBattesimo.rpt") << QStringLiteral("{Batt_Vol|")
                                     << QStringLiteral("{Batt_Volume|")
                                     << QStringLiteral("Il modello di stampa \"%1CertificatoBattesimo.rpt\", riga ");
    QTest::newRow("in the parish header's fragment") << QStringLiteral("fragments/IntestazioneParrocchia.rpt-part")
                                                     << QStringLiteral("{Comune}") << QStringLiteral("{Comun}")
                                                     << QStringLiteral("Il frammento \"%1fragments/IntestazioneParrocchia.rpt-part\" "
                                                                       "del modello di stampa \"%1CertificatoBattesimo.rpt\", riga ");
}

// The check is the layout's own: a misspelt field, in the template or in a
// fragment it includes, is an error naming the file, the line and the field.
void TestStampaTemplates::misspeltFieldFails()
{
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, misspelt);
    QFETCH(QString, expected);
    QFile delivered(StampaFixture::programFile(file));
    QVERIFY(delivered.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(delivered.readAll());
    delivered.close();
    QVERIFY(text.contains(field));
    text.replace(field, misspelt);
    StampaFixture::writeTemplate(file, text);
    try {
        layOut(6, QStringLiteral("CertificatoBattesimo.rpt"));
        QFAIL("a misspelt field was laid out");
    } catch (const ReportError &error) {
        QVERIFY2(error.message().startsWith(expected.arg(Platform::programFolder())), qPrintable(error.message()));
        const QString name = misspelt.mid(1).section(u'|', 0, 0).remove(u'}');
        QVERIFY2(error.message().contains(QStringLiteral("il campo \"%1\" non è tra i dati").arg(name)), qPrintable(error.message()));
    }
}

QTEST_MAIN(TestStampaTemplates)
#include "tst_stampa_templates.moc"
