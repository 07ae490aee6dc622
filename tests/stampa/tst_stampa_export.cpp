// Stampa itself, as a technician's script starts it: from its program folder,
// with "--esporta", on this computer's request. It writes the report to the
// request's file and ends, with exit code 0, or 1 and the message on standard
// error.

#include "HostComputerName.h"
#include "Platform.h"
#include "ReadBack.h"
#include "ReportRequest.h"
#include "StampaFixture.h"
#include "TestPlatform.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

struct Finished
{
    int exitCode = -1;
    QString standardError;
};

} // namespace

class TestStampaExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void certificateOfTheRequestedPerson();
    void failureGivesExitCodeAndMessage();
    void noRequestEndsQuietly();

private:
    // Stampa copied into the program folder and run there until it ends.
    Finished runStampa();
    QString output() const { return StampaFixture::programFile(QStringLiteral("certificato.pdf")); }

    TestPlatform m_platform;
    std::unique_ptr<StampaFixture> m_fixture;
};

// The request carries the name the program reads itself, through the same function.
void TestStampaExport::init()
{
    m_platform.reset();
    m_platform.computerName().setName(HostComputerName().name());
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
    const QString program = StampaFixture::programFile(QStringLiteral("Stampa"));
    QVERIFY(QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/Stampa"), program));
}

Finished TestStampaExport::runStampa()
{
    QProcess stampa;
    stampa.setWorkingDirectory(QDir::tempPath());
    stampa.start(StampaFixture::programFile(QStringLiteral("Stampa")), {QLatin1String(RequestHandOff::exportOption)});
    Finished finished;
    if (!stampa.waitForFinished(-1) || stampa.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.exitCode = stampa.exitCode();
    finished.standardError = QString::fromLocal8Bit(stampa.readAllStandardError());
    return finished;
}

void TestStampaExport::certificateOfTheRequestedPerson()
{
    m_fixture->writeCatalogueRequest(6, 1, {{QStringLiteral("Setup"), false}, {QStringLiteral("Esportazione"), true},
                                            {QStringLiteral("FileEsportazione"), output()}});
    const Finished finished = runStampa();
    QCOMPARE(finished.exitCode, 0);
    const QString text = ReadBack::pdfText(output());
    // The fixture's person was born, and its parish lies, in the town of key 5.
    const QString town = m_fixture->scalar(QStringLiteral("select Comune from Comuni where ID = 5")).toString();
    const QString province = m_fixture->scalar(QStringLiteral("select Provincia from Comuni where ID = 5")).toString();
    for (const QString &expected : {QStringLiteral("PARROCCHIA DI SAN MARCO"), town, QStringLiteral("CERTIFICATO DI BATTESIMO"),
                                    QStringLiteral("ROSSI MARIO"),
                                    QStringLiteral("nato %1 %2 (%3) il 15 marzo 1980")
                                        .arg(town.startsWith(u'A') ? QStringLiteral("ad") : QStringLiteral("a"), town, province)})
        QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    QVERIFY(!text.contains(QLatin1String("D'AMICO")));
}

void TestStampaExport::failureGivesExitCodeAndMessage()
{
    m_fixture->writeCatalogueRequest(6, 1, {{QStringLiteral("Setup"), false}, {QStringLiteral("Esportazione"), true},
                                            {QStringLiteral("FileEsportazione"), output()},
                                            {QStringLiteral("NomeReport"), StampaFixture::programFile(QStringLiteral("Manca.rpt"))}});
    const Finished finished = runStampa();
    QCOMPARE(finished.exitCode, 1);
    QVERIFY2(finished.standardError.contains(QStringLiteral("Stampa: Il modello di stampa \"%1\" non esiste.")
                                                 .arg(StampaFixture::programFile(QStringLiteral("Manca.rpt")))),
             qPrintable(finished.standardError));
    QVERIFY(!QFile::exists(output()));
}

void TestStampaExport::noRequestEndsQuietly()
{
    m_fixture->writeCatalogueRequest(6, 1, {{QStringLiteral("NomeComputer"), QStringLiteral("ALTRO-PC")},
                                            {QStringLiteral("Esportazione"), true}, {QStringLiteral("FileEsportazione"), output()}});
    const Finished finished = runStampa();
    QCOMPARE(finished.exitCode, 0);
    QVERIFY(!finished.standardError.contains(QLatin1String("Stampa:")));
    QVERIFY(!QFile::exists(output()));
}

QTEST_MAIN(TestStampaExport)
#include "tst_stampa_export.moc"
