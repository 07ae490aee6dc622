// What the reports find in the archive: the request's SQL, run as the report
// program runs it, returns the record the window shows and the people the
// document is about.

#include "PrintDispatcher.h"
#include "PrintFixture.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QtTest>

class TestPrintReportData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void baptismForMarriagePrintsEachSpouse_data();
    void baptismForMarriagePrintsEachSpouse();
    void marriageDocumentsPrintTheShownCouple_data();
    void marriageDocumentsPrintTheShownCouple();
    void freeStateAndParentsPrintTheShownFaithful();
    void noticeLettersGoToThisComputersRecipients_data();
    void noticeLettersGoToThisComputersRecipients();
    void faithfulListHasEveryone();

private:
    // The rows of the request's main SQL for the report, the given columns joined by '|'.
    QStringList printed(int number, const QStringList &columns);
    void makeFixture();

    TestPlatform m_platform;
    std::unique_ptr<PrintFixture> m_fixture;
};

void TestPrintReportData::init()
{
    m_platform.reset();
    PrintFixture::createReportProgram();
}

void TestPrintReportData::cleanup()
{
    m_fixture.reset();
}

void TestPrintReportData::makeFixture()
{
    m_fixture = std::make_unique<PrintFixture>();
    QVERIFY(m_fixture->isValid());
}

QStringList TestPrintReportData::printed(int number, const QStringList &columns)
{
    richiediStampa(m_fixture->db(), number);
    const QString query = m_fixture->requestRows(NomeComputerLocale).value(0).value("Query").toString();
    return m_fixture->rows(QStringLiteral("Select * from (") + query + u')', columns);
}

void TestPrintReportData::baptismForMarriagePrintsEachSpouse_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("row");
    // The person printed, the other spouse's names, and the person's own baptism.
    QTest::newRow("7, first spouse") << 7 << QStringLiteral("ROSSI|MARIO|BIANCHI|ANNA|Torino|San Marco|Roma");
    QTest::newRow("39, second spouse") << 39 << QStringLiteral("BIANCHI|ANNA|ROSSI|MARIO|Venezia|San Marco|Roma");
}

void TestPrintReportData::baptismForMarriagePrintsEachSpouse()
{
    QFETCH(int, number);
    QFETCH(QString, row);
    makeFixture();
    const QStringList columns = {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("ConiugeCognome"),
                                 QStringLiteral("ConiugeNome"), QStringLiteral("ComuneBattesimo"), QStringLiteral("Matr_Parrocchia"),
                                 QStringLiteral("MatrimonioComune")};
    QCOMPARE(printed(number, columns), QStringList{row});
}

void TestPrintReportData::marriageDocumentsPrintTheShownCouple_data()
{
    QTest::addColumn<int>("number");
    // One report of each family of marriage texts.
    QTest::newRow("8 couple summary") << 8;
    QTest::newRow("12 second spouse joined first") << 12;
    QTest::newRow("13 Allegato B") << 13;
    QTest::newRow("24 full couple data") << 24;
    QTest::newRow("34 with dioceses") << 34;
    QTest::newRow("35 act") << 35;
}

void TestPrintReportData::marriageDocumentsPrintTheShownCouple()
{
    QFETCH(int, number);
    makeFixture();
    // The first spouse is the party printed, the second the "Coniuge".
    const QStringList columns = {QStringLiteral("Cognome"), QStringLiteral("Coniuge_Cognome"), QStringLiteral("Matr_Data")};
    QCOMPARE(printed(number, columns), QStringList{QStringLiteral("ROSSI|BIANCHI|2005-06-01 00:00:00")});
    m_fixture->showMarriage(PrintFixture::otherMarriage);
    QCOMPARE(printed(number, columns), QStringList{QStringLiteral("VERDI|NERI|2025-09-10 00:00:00")});
}

// Asked for from the marriage editor, they print the faithful record that editor
// was opened from, not a spouse.
void TestPrintReportData::freeStateAndParentsPrintTheShownFaithful()
{
    makeFixture();
    m_fixture->showFaithful(PrintFixture::otherPerson);
    QCOMPARE(printed(26, {QStringLiteral("Cognome"), QStringLiteral("ComuneResidenza")}), QStringList{QStringLiteral("VERDI|Napoli")});
    QCOMPARE(printed(27, {QStringLiteral("Cognome"), QStringLiteral("Maternita"), QStringLiteral("Paternita")}),
             QStringList{QStringLiteral("VERDI|Maria|Paolo")});
}

void TestPrintReportData::noticeLettersGoToThisComputersRecipients_data()
{
    QTest::addColumn<QString>("computer");
    QTest::newRow("plain name") << QStringLiteral("PC-PROVA");
    QTest::newRow("apostrophe") << QStringLiteral("PC-DELL'UFFICIO");
}

void TestPrintReportData::noticeLettersGoToThisComputersRecipients()
{
    QFETCH(QString, computer);
    m_platform.computerName().setName(computer);
    makeFixture();
    QCOMPARE(NomeComputerLocale, computer);
    // The other computer's recipient (VERDI) and notice stay out.
    QCOMPARE(printed(38, {QStringLiteral("Cognome"), QStringLiteral("Comune"), QStringLiteral("Testo")}),
             (QStringList{QStringLiteral("BIANCHI|Roma|Festa patronale"), QStringLiteral("ROSSI|Milano|Festa patronale")}));
}

void TestPrintReportData::faithfulListHasEveryone()
{
    makeFixture();
    QCOMPARE(printed(1, {QStringLiteral("Cognome"), QStringLiteral("ComuneResidenza")}),
             (QStringList{QStringLiteral("BIANCHI|Roma"), QStringLiteral("NERI|"), QStringLiteral("ROSSI|Milano"), QStringLiteral("VERDI|Napoli")}));
}

QTEST_MAIN(TestPrintReportData)
#include "tst_print_reportdata.moc"
