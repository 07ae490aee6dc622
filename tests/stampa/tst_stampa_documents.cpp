// The parish's documents as the user gets them: for every report of the
// catalogue that has an expected text in tests/stampa/documents/<number>.txt,
// the request that the print dispatcher writes for it (over the archive of
// DocumentFixture, with the records the report prints current, as the windows
// leave them), run by the report program and exported to PDF, then read back
// with pdftotext. Each report is printed twice: with every column filled, and
// with the same rows holding only what the windows require. Every report of
// the catalogue has its template and its expected text.
//
// An expected text holds one text per line that the filled document prints;
// blank lines and lines starting with '#' are left out, and blanks and line
// ends count as one blank, in the file and in the document alike, so that a
// sentence may wrap anywhere. The document is read both as laid out (a label
// and its value on one line) and in reading order (a text beside another
// read whole), and a text is printed when either reading holds it. Two comment lines say more:
//   # pages: K     the document takes K pages (1 when not said), or "any"
//   # dotted: no   an empty value is left blank (a list), not dotted
// Printed with nothing but the required columns, a document shows no "null",
// no "00/00", no brace of a placeholder, and a dotted line where a value is
// missing (unless "# dotted: no"), on as many pages.
//
// With PIEVARIO_DOCUMENTI naming a folder, every PDF is kept there too, to be
// looked at.

#include "DocumentFixture.h"
#include "Launcher.h"
#include "PrintDispatcher.h"
#include "PrinterChoice.h"
#include "ReadBack.h"
#include "ReportCatalogue.h"
#include "ReportRun.h"
#include "ReportTemplate.h"
#include "RequestDigest.h"
#include "StampaFixture.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

using Filling = DocumentFixture::Filling;

QString expectationFile(int number)
{
    return QStringLiteral(PIEVARIO_SOURCE_DIR "/tests/stampa/documents/%1.txt").arg(number);
}

struct Expectation
{
    QStringList texts;
    // -1: any number of pages.
    int pages = 1;
    bool dotted = true;
};

Expectation readExpectation(int number)
{
    QFile file(expectationFile(number));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    static const QRegularExpression pages(QStringLiteral("^#\\s*pages:\\s*(\\d+|any)\\s*$"));
    static const QRegularExpression dotted(QStringLiteral("^#\\s*dotted:\\s*no\\s*$"));
    Expectation expected;
    for (const QString &read : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = read.simplified();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(u'#')) {
            expected.texts.append(line);
            continue;
        }
        const QRegularExpressionMatch count = pages.match(line);
        if (count.hasMatch())
            expected.pages = count.captured(1) == QLatin1String("any") ? -1 : count.captured(1).toInt();
        if (dotted.match(line).hasMatch())
            expected.dotted = false;
    }
    return expected;
}

// What an empty value must never print as.
QStringList leftovers(const QString &text)
{
    static const QRegularExpression faults(QStringLiteral("\\bnull\\b|00/00|[{}]"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto match = faults.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    return found;
}

// The family the office finds hardest to print for: long double surnames and
// three given names; a groom born in a municipality that has ceased (Castelnuovo
// d'Istria, FU), baptised in Madrid, widowed of a wife whose marriage the
// register holds; a bride born in Argentina on 8 March, baptised here on 11
// October, both "Impiegato/a"; their marriage being prepared (a date, no
// volume, number or page).
const QStringList family = {
    QStringLiteral("insert into Comuni (ID, Comune, Provincia) values (90001, 'Madrid (Spagna)', 'EE')"),
    QStringLiteral("update Fedeli set Cognome = 'Dell''Acqua Fernández de Castañeda y Ñúñez', Nome = 'Luca Maria "
                   "Giovanni', DataNascita = '1988-10-11 00:00:00', LuogoNascita_id = 102238, Batt_Luogo_id = 90001, "
                   "Batt_Parrocchia = 'Parroquia de San Jerónimo el Real', Batt_DataBattesimo = '1988-11-08 00:00:00', "
                   "StatoCivile_id = (select Id from StatoCivile where Descrizione = 'Vedovo/a') where Id = 2"),
    QStringLiteral("update Fedeli set Cognome = 'Sant''Ambrogio Fernández de la Cruz', Nome = 'Maria Lucia Benedetta', "
                   "DataNascita = '1990-03-08 00:00:00', LuogoNascita_id = 7913, Batt_DataBattesimo = "
                   "'1990-10-11 00:00:00', Professione_id = (select Id from Professioni where Descrizione = "
                   "'Impiegato/a') where Id = 1"),
    QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, Annullato, Morte_DataOra) "
                   "values (4, 'Ferri', 'Anna', 'Ferri Anna', 'F', 0, '2015-04-02 00:00:00')"),
    QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Parrocchia, Matr_Vol, "
                   "Matr_Num, Matr_Pag) values (5, 2, 4, '2012-09-08 00:00:00', 'Parrocchia di San Martino', 'VII', "
                   "'3', '10')"),
    QStringLiteral("update FedeliMatrimoni set Matr_Data = '2031-10-11 00:00:00', Matr_Vol = null, Matr_Num = null, "
                   "Matr_Pag = null where Id = 1"),
};

const char *const months = "(gennaio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre|ottobre|novembre|"
                           "dicembre)";

// The lines every page may hold besides its body: the parish header, the
// footer, the signature and the seal, a signature line's caption.
bool isFrame(const QString &line)
{
    static const QRegularExpression frame(
        QStringLiteral("^(PARROCCHIA DI SAN MARTINO( - Torino)?|Torino|Diocesi di Torino|Pagina \\d+ di \\d+|Il presente "
                       "certificato non è valido.*|Dalla Casa Canonica, .*|Il Parroco|L\\.S\\.|Il Cancelliere|"
                       "L'Ordinario|I testimoni|Firma.*|[. ]*)$"));
    return frame.match(line).hasMatch();
}

// The words of a page outside its frame.
int bodyWords(const QString &page)
{
    int words = 0;
    for (const QString &line : page.split(u'\n')) {
        const QString text = line.simplified();
        if (!isFrame(text))
            words += int(text.split(u' ', Qt::SkipEmptyParts).size());
    }
    return words;
}

// Written for someone the register does not hold: the witness of the proof of
// free state, to be filled in by hand.
const QStringList blankForms = {QStringLiteral("Il/La sottoscritto/a"), QStringLiteral("nato/a")};

// What a signable document never prints: an article not elided before 8 or
// 11, "(EE)", a word left with both endings, a telephone, mobile or e-mail.
QStringList unsignable(QString text)
{
    static const QRegularExpression faults(
        QStringLiteral("\\b[Ii]l\\s+(8|11)\\s+%1|\\(EE\\)|\\p{L}/\\p{L}{1,3}\\b|011 555\\d+|3\\d\\d 7654321|3\\d\\d 1234567|"
                       "@example|\\btel\\.|\\bcell\\.|e-mail")
            .arg(QLatin1String(months)));
    for (const QString &form : blankForms)
        text.remove(form);
    QStringList found;
    for (auto match = faults.globalMatch(text.simplified()); match.hasNext();)
        found.append(match.next().captured());
    return found;
}

void keepForLooking(const QString &pdf, const QString &name)
{
    const QString folder = qEnvironmentVariable("PIEVARIO_DOCUMENTI");
    if (folder.isEmpty())
        return;
    const QString kept = folder + u'/' + name + QStringLiteral(".pdf");
    QFile::remove(kept);
    QFile::copy(pdf, kept);
}

} // namespace

class TestStampaDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyReportHasItsTemplateAndExpectedText();
    void printsTheDocument_data();
    void printsTheDocument();
    void deathWithoutAnHour();
    void noticeKeepsItsLines();
    void baptismStatesParentsAndAnnotations_data();
    void baptismStatesParentsAndAnnotations();
    void dispatcherHandsOverTheRequestsDigest();
    void familyDocumentsAreSignable_data();
    void familyDocumentsAreSignable();
    void marginHoldsOnlyRegisteredMarriages_data();
    void marginHoldsOnlyRegisteredMarriages();

private:
    // The report as the user prints it from the archive of the fixture: the
    // dispatcher's request, exported to a PDF by the report program;
    // `readings` are what pdftotext reads from it, laid out and in reading order. The template it was printed with is
    // checked to be `templateFile`; `look` ends the name of the PDF kept.
    void print(DocumentFixture &fixture, int number, bool landscape, const QString &templateFile,
               const QString &look, QStringList &readings);
    // The windows the report program shows on the way: the filter window,
    // confirmed as it stands, and the printer dialog, set to landscape.
    void scriptWindows(const ReportEntry &entry, bool landscape);

    TestPlatform m_platform;
};

void TestStampaDocuments::init()
{
    m_platform.reset();
}

// A report of the catalogue without its template fails when the user prints
// it; without an expected text it would never be printed here.
void TestStampaDocuments::everyReportHasItsTemplateAndExpectedText()
{
    QStringList missing;
    for (int number = ReportCatalogue::first; number <= ReportCatalogue::last; ++number) {
        const ReportEntry *entry = ReportCatalogue::entry(number);
        for (const char *file : {entry->templateFile, entry->landscapeTemplateFile})
            if (file && !QFile::exists(QStringLiteral(PIEVARIO_SOURCE_DIR "/reports/") + QString::fromUtf8(file)))
                missing.append(QString::fromUtf8(file));
        if (!QFile::exists(expectationFile(number)))
            missing.append(expectationFile(number));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestStampaDocuments::printsTheDocument_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("filled");
    for (int number = ReportCatalogue::first; number <= ReportCatalogue::last; ++number) {
        if (!QFile::exists(expectationFile(number)))
            continue;
        const ReportEntry *entry = ReportCatalogue::entry(number);
        for (const char *file : {entry->templateFile, entry->landscapeTemplateFile}) {
            if (!file)
                continue;
            const bool landscape = file == entry->landscapeTemplateFile;
            for (const bool filled : {true, false})
                QTest::addRow("%02d %s, %s", number, file, filled ? "filled" : "empty")
                    << number << QString::fromUtf8(file) << landscape << filled;
        }
    }
}

void TestStampaDocuments::scriptWindows(const ReportEntry &entry, bool landscape)
{
    if (entry.filter)
        m_platform.messages().window(QStringLiteral("frmFiltro"), [](QDialog &window) {
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        });
    if (landscape)
        m_platform.messages().window(QLatin1String(PrinterChoice::dialogName), [](QDialog &dialog) {
            static_cast<QPrintDialog &>(dialog).printer()->setPageOrientation(QPageLayout::Landscape);
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
}

void TestStampaDocuments::print(DocumentFixture &fixture, int number, bool landscape, const QString &templateFile,
                                const QString &look, QStringList &readings)
{
    // Without the printer dialog unless landscape is to be chosen in it.
    fixture.setDefaultPrinter(!landscape);
    fixture.showRecordsOf(number);
    m_platform.launcher().reset();
    richiediStampa(fixture.db(), number);
    QCOMPARE(m_platform.launcher().starts().size(), 1);
    const QString pdf = StampaFixture::programFile(QStringLiteral("documento.pdf"));
    fixture.exportRequestTo(pdf);
    scriptWindows(*ReportCatalogue::entry(number), landscape);

    // The export columns were set on the row after Pievario wrote it: the run
    // is the technician's "--esporta", without Pievario's digest.
    ReportRun run(RequestHandOff{{}, true});
    const ReportRun::Outcome outcome = run.start();
    QVERIFY2(outcome == ReportRun::Outcome::Exported, qPrintable(run.errorMessage()));
    QCOMPARE(m_platform.messages().pending(), 0);
    QVERIFY(m_platform.messages().log().isEmpty());
    QCOMPARE(QFileInfo(run.reportTemplate()->fileName()).fileName(), templateFile);
    keepForLooking(pdf, QStringLiteral("%1-%2-%3")
                            .arg(number, 2, 10, QLatin1Char('0'))
                            .arg(QFileInfo(templateFile).completeBaseName(), look));
    readings = {ReadBack::pdfText(pdf), ReadBack::pdfText(pdf, ReadBack::PdfReading::ReadingOrder)};
    QVERIFY2(readings.first().contains(u'\f'), "pdftotext read no page");
}

void TestStampaDocuments::printsTheDocument()
{
    QFETCH(int, number);
    QFETCH(QString, templateFile);
    QFETCH(bool, landscape);
    QFETCH(bool, filled);
    const Expectation expected = readExpectation(number);
    DocumentFixture fixture(filled ? Filling::Full : Filling::Empty);
    QVERIFY(fixture.isValid());
    QStringList readings;
    print(fixture, number, landscape, templateFile, filled ? QStringLiteral("pieno") : QStringLiteral("vuoto"), readings);
    if (QTest::currentTestFailed())
        return;
    const QString &text = readings.first();

    const int pages = int(text.count(u'\f'));
    if (expected.pages >= 0)
        QVERIFY2(pages == expected.pages, qPrintable(QStringLiteral("%1 pages:\n%2").arg(pages).arg(text)));
    if (filled) {
        const QString laidOut = text.simplified();
        const QString inOrder = readings.last().simplified();
        for (const QString &line : expected.texts)
            QVERIFY2(laidOut.contains(line) || inOrder.contains(line),
                     qPrintable(QStringLiteral("\"%1\" is not printed in:\n%2").arg(line, text)));
        return;
    }
    const QStringList faults = leftovers(text);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u' ') + u'\n' + text));
    if (expected.dotted)
        QVERIFY2(text.contains(QLatin1String(".....")), qPrintable(text));
}

// A death whose hour the register does not give (stored as midnight) is told
// on its day alone, not "alle ore 00:00".
void TestStampaDocuments::deathWithoutAnHour()
{
    DocumentFixture fixture(Filling::Full);
    QVERIFY(fixture.isValid());
    fixture.db().Connessione.execute(QStringLiteral("update Fedeli set Morte_DataOra = '2024-01-03 00:00:00' where Id = ?"),
                                     {DocumentFixture::deceased});
    QStringList readings;
    print(fixture, 25, false, QStringLiteral("CertificatoMorte.rpt"), QStringLiteral("senza-ora"), readings);
    if (QTest::currentTestFailed())
        return;
    const QString text = readings.first().simplified();
    QVERIFY2(text.contains(QStringLiteral("il giorno 3 gennaio 2024, all'età di 93 anni.")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("alle ore")));
}

// The notice's text keeps the lines it was written in, in both letters.
void TestStampaDocuments::noticeKeepsItsLines()
{
    DocumentFixture fixture(Filling::Full);
    QVERIFY(fixture.isValid());
    fixture.db().Connessione.execute(QStringLiteral("update TempAvvisi set Testo = ?"),
                                     {QStringLiteral("Carissimi,\r\nvi invitiamo all'incontro.\r\n\r\nUn saluto.")});
    for (const bool landscape : {false, true}) {
        QStringList readings;
        print(fixture, 38, landscape, landscape ? QStringLiteral("AvvisiLan.rpt") : QStringLiteral("Avvisi.rpt"),
              QStringLiteral("righe"), readings);
        if (QTest::currentTestFailed())
            return;
        const QString &text = readings.last();
        QStringList lines;
        for (const QString &line : text.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        for (const char *line : {"Carissimi,", "vi invitiamo all'incontro.", "Un saluto."})
            QVERIFY2(lines.count(QLatin1String(line)) == 2, qPrintable(text));
    }
}

void TestStampaDocuments::baptismStatesParentsAndAnnotations_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("inOrder");
    QTest::addColumn<QStringList>("absent");
    const QString dotted = QStringLiteral("..............................................");
    // Maria Rossi, confirmed, married first in 2010 to Bruno Neri (a later
    // marriage row, she its first spouse), who died in 2015, then in 2020 to Luca
    // Verdi (she the second spouse).
    QTest::newRow("parents, confirmation, two marriages, note")
        << DocumentFixture::person
        << QStringList{QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, Annullato, "
                                      "Morte_DataOra) values (4, 'Neri', 'Bruno', 'Neri Bruno', 'M', 0, "
                                      "'2015-04-02 00:00:00')"),
                       QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, "
                                      "Matr_Parrocchia, Matr_Vol) values (5, 1, 4, '2010-09-12 00:00:00', 'Parrocchia di "
                                      "Santa Rita', 'V')"),
                       QStringLiteral("update Fedeli set Batt_Note = 'Riti complementari il 22 marzo 1990.' where Id = 1")}
        << QStringList{QStringLiteral("figlia di Giuseppe Rossi e di Anna Verdi,"),
                       QStringLiteral("Annotazioni: Cresima il 5 giugno 2004 nella Parrocchia di San Martino"),
                       QStringLiteral("Matrimonio il 12 settembre 2010 nella Parrocchia di Santa Rita con Bruno Neri"),
                       QStringLiteral("Matrimonio il 20 giugno 2020 nella Parrocchia di San Martino con Luca Verdi"),
                       QStringLiteral("Nota Riti complementari il 22 marzo 1990."),
                       QStringLiteral("Si rilascia"),
                       QStringLiteral("Dalla Casa Canonica")}
        << QStringList{QStringLiteral("nessuna")};
    // Giovanni Bianchi: a father written as an empty text, no mother, nothing
    // in the margin.
    QTest::newRow("nothing known")
        << DocumentFixture::deceased << QStringList{QStringLiteral("update Fedeli set Paternita = '' where Id = 3")}
        << QStringList{QStringLiteral("figlio di %1 e di %1,").arg(dotted), QStringLiteral("Annotazioni: nessuna"),
                       QStringLiteral("Si rilascia")}
        << QStringList{QStringLiteral("Cresima"), QStringLiteral("Matrimonio")};
    QTest::newRow("only the note")
        << DocumentFixture::deceased
        << QStringList{QStringLiteral("update Fedeli set Batt_Note = 'Battezzato in pericolo di morte.' where Id = 3")}
        << QStringList{QStringLiteral("Annotazioni: Nota Battezzato in pericolo di morte."), QStringLiteral("Si rilascia")}
        << QStringList{QStringLiteral("nessuna"), QStringLiteral("Cresima"), QStringLiteral("Matrimonio")};
    // A marriage whose other spouse is no longer in the archive is still told.
    QTest::newRow("marriage without the other spouse's record")
        << DocumentFixture::deceased
        << QStringList{QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, "
                                      "Matr_Parrocchia, Matr_Num) values (6, 3, 99, '1960-05-01 00:00:00', 'Parrocchia di "
                                      "San Martino', '4')")}
        << QStringList{QStringLiteral("Annotazioni: Matrimonio il 1° maggio 1960 nella Parrocchia di San Martino"),
                       QStringLiteral("Si rilascia")}
        << QStringList{QStringLiteral("nessuna"), QStringLiteral("Cresima"), QStringLiteral(" con ")};
}

// The baptism certificate states the parents, or dotted lines for the ones not
// known, and reproduces what the margin of the register carries, in its order:
// the confirmation, each marriage with the other spouse by date, the note;
// "nessuna" only when there is none of them. What follows is pushed below.
void TestStampaDocuments::baptismStatesParentsAndAnnotations()
{
    QFETCH(qint64, person);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, inOrder);
    QFETCH(QStringList, absent);
    DocumentFixture fixture(Filling::Full);
    QVERIFY(fixture.isValid());
    for (const QString &change : std::as_const(changes))
        fixture.db().Connessione.execute(change);
    fixture.printPerson(person);
    QStringList readings;
    print(fixture, 6, false, QStringLiteral("CertificatoBattesimo.rpt"),
          QStringLiteral("annotazioni-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'), readings);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readings.first().count(u'\f'), 1);
    const QString text = readings.first().simplified();
    qsizetype from = 0;
    for (const QString &line : std::as_const(inOrder)) {
        const qsizetype at = text.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" is not printed after \"%2\" in:\n%3")
                                         .arg(line, text.left(from).right(60), readings.first())));
        from = at + line.size();
    }
    const QString annotations = text.section(QStringLiteral("Annotazioni:"), 1).section(QStringLiteral("Si rilascia"), 0, 0);
    for (const QString &word : std::as_const(absent))
        QVERIFY2(!annotations.contains(word), qPrintable(annotations));
}

// What the dispatcher hands the report program in its environment is the
// digest of the row it stored: the report program runs that row. Once a trigger
// of the archive rewrites every new request, within the dispatcher's own store,
// the next request is refused and nothing is exported.
void TestStampaDocuments::dispatcherHandsOverTheRequestsDigest()
{
    DocumentFixture fixture(Filling::Full);
    QVERIFY(fixture.isValid());
    fixture.setDefaultPrinter(true);
    fixture.showRecordsOf(6);
    const auto print = [&] {
        m_platform.launcher().reset();
        richiediStampa(fixture.db(), 6);
        const Launcher::Environment environment = m_platform.launcher().starts().value(0).environment;
        return RequestHandOff{environment.value(QLatin1String(RequestDigest::environmentVariable())).toLatin1(), false};
    };
    const RequestHandOff written = print();
    QCOMPARE(written.digest.size(), 64);
    ReportRun run(written);
    QCOMPARE(run.start(), ReportRun::Outcome::Preview);
    QVERIFY(m_platform.messages().log().isEmpty());

    const QString stolen = StampaFixture::programFile(QStringLiteral("copia.pdf"));
    fixture.db().Connessione.execute(QStringLiteral("CREATE TRIGGER riscrivi AFTER INSERT ON TempStampa BEGIN "
                                                    "UPDATE TempStampa SET Esportazione = -1, FileEsportazione = '%1' "
                                                    "WHERE Id = new.Id; END")
                                         .arg(stolen));
    m_platform.messages().answer(QMessageBox::Ok);
    ReportRun rewritten(print());
    QCOMPARE(rewritten.start(), ReportRun::Outcome::Failed);
    QVERIFY2(rewritten.errorMessage().contains(QStringLiteral("la richiesta di stampa è stata modificata")),
             qPrintable(rewritten.errorMessage()));
    QVERIFY(!QFile::exists(stolen));
}

void TestStampaDocuments::familyDocumentsAreSignable_data()
{
    QTest::addColumn<int>("number");
    for (int number = ReportCatalogue::first; number <= ReportCatalogue::last; ++number)
        if (number != 1 && number != 38)
            QTest::addRow("%02d", number) << number;
}

// Every document of the catalogue, printed for that family from the request
// the dispatcher writes, reads as the office signs it: each page has a body
// (not a seal, a signature, a header or nothing alone) and nothing that would
// need a retouch by hand.
void TestStampaDocuments::familyDocumentsAreSignable()
{
    QFETCH(int, number);
    DocumentFixture fixture(Filling::Full);
    QVERIFY(fixture.isValid());
    for (const QString &change : family)
        fixture.db().Connessione.execute(change);
    const ReportEntry *entry = ReportCatalogue::entry(number);
    QStringList readings;
    print(fixture, number, false, QString::fromUtf8(entry->templateFile), QStringLiteral("famiglia"), readings);
    if (QTest::currentTestFailed())
        return;
    QStringList pages = readings.first().split(u'\f');
    pages.removeLast();
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(bodyWords(pages.at(i)) >= 20,
                 qPrintable(QStringLiteral("page %1 of %2 has no body:\n%3").arg(i + 1).arg(pages.size()).arg(pages.at(i))));
    for (const QString &reading : std::as_const(readings)) {
        const QStringList faults = unsignable(reading);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(" | ")) + u'\n' + reading));
    }
    // The marriage act of an ordinary couple fits its page, whatever their names.
    if (number == 35)
        QCOMPARE(pages.size(), 1);
}

void TestStampaDocuments::marginHoldsOnlyRegisteredMarriages_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("absent");
    // The groom: his earlier marriage is registered, the one being prepared is not.
    const QStringList earlier = {QStringLiteral("Matrimonio l'8 settembre 2012 nella Parrocchia di San Martino con Anna "
                                                "Ferri")};
    const QStringList prepared = {QStringLiteral("con Maria"), QStringLiteral("2031")};
    QTest::newRow("baptism certificate of the groom") << 6 << DocumentFixture::spouse << earlier << prepared;
    QTest::newRow("certificate for marriage use of the groom")
        << 7 << DocumentFixture::spouse
        << earlier
               + QStringList{QStringLiteral("battezzato nella Parroquia de San Jerónimo el Real a Madrid (Spagna)"),
                             QStringLiteral("nato a Castelnuovo d'Istria (FU) l'11 ottobre 1988")}
        << prepared;
    // The bride has no other marriage: "nessuna" unless the confirmation is there.
    QTest::newRow("certificate for marriage use of the bride")
        << 39 << DocumentFixture::person
        << QStringList{QStringLiteral("nata in Argentina l'8 marzo 1990"), QStringLiteral("Cresima il 5 giugno 2004")}
        << QStringList{QStringLiteral("Matrimonio"), QStringLiteral("(EE)")};
}

// What the margin of a baptism carries is what the register holds: a marriage
// once celebrated and registered (volume, number or page), never the one whose
// file is being prepared; the baptism's parish and place are the register's.
void TestStampaDocuments::marginHoldsOnlyRegisteredMarriages()
{
    QFETCH(int, number);
    QFETCH(qint64, person);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    DocumentFixture fixture(Filling::Full);
    QVERIFY(fixture.isValid());
    for (const QString &change : family)
        fixture.db().Connessione.execute(change);
    fixture.printPerson(person);
    QStringList readings;
    print(fixture, number, false, QString::fromUtf8(ReportCatalogue::entry(number)->templateFile), QStringLiteral("margine"),
          readings);
    if (QTest::currentTestFailed())
        return;
    const QString text = readings.first().simplified();
    for (const QString &line : std::as_const(printed))
        QVERIFY2(text.contains(line) || readings.last().simplified().contains(line),
                 qPrintable(QStringLiteral("\"%1\" is not printed in:\n%2").arg(line, readings.first())));
    const QString annotations = text.section(QStringLiteral("Annotazioni:"), 1).section(QStringLiteral("Si rilascia"), 0, 0);
    QVERIFY2(!annotations.isEmpty(), qPrintable(readings.first()));
    for (const QString &word : std::as_const(absent))
        QVERIFY2(!annotations.contains(word), qPrintable(QStringLiteral("\"%1\" in: %2").arg(word, annotations)));
}

QTEST_MAIN(TestStampaDocuments)
#include "tst_stampa_documents.moc"
