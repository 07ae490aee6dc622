// The marriage editor's prints: the group "Certificati" and the inner page
// "Domande di matrimonio" with their buttons as captioned, each requesting
// its report for this marriage; the spouses checked first (only its own by
// each "mod. II"), a changed marriage stored first, and "solo canonico"
// requesting its attachment seven seconds after the application.

#include "ControlsByName.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "MatrimoniFixture.h"
#include "Messages.h"
#include "NumeroStampa.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmModificaMatrimonio.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using F = MatrimoniFixture;

// Drives the marriage editor over a fixture archive and checks what its print buttons ask for.
// Apart from the caption test, which only reads the form, the tests first install a recording
// dispatcher, then open the editor with a script that clicks buttons and closes it again. The
// dispatcher notes the state at the moment of the request and passes it on to the real one. The
// tests then compare those notes with the row left in TempStampa and with the program starts and
// pauses kept by the test platform.
class TestMatrimonioStampe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void printsAsTheUserSeesThem();
    void eachButtonRequestsItsReport_data();
    void eachButtonRequestsItsReport();
    void soloCanonicoRequestsTwoReports();
    void printsWithTheSecondSpouseMissing();
    void aChangeIsStoredBeforeThePrint();

private:
    void openExisting(std::function<void(TfrmModificaMatrimonio &)> script);
    qint64 openNew(std::function<void(TfrmModificaMatrimonio &)> script);
    static QPushButton *button(const QString &caption);
    static QStringList captions(QWidget *parent);
    // The reports requested, in order, with what the archive held when each was.
    void recordRequests();
    QString requested(const char *column) const;

    // Declared before the fixture, so it is also destroyed after it.
    TestPlatform m_platform;
    std::unique_ptr<MatrimoniFixture> m_fixture;
    // One entry per request: the same index in the three lists speaks of the same request.
    QList<int> m_numbers;
    // Each entry is the whole history of pauses up to that request, not only those since the
    // previous one.
    QList<QList<int>> m_pausesBefore;
    // The volume read from the archive, not from the editor's field, so it shows whether a change
    // had been stored by then.
    QStringList m_volumes;
};

// Qt Test calls this before each test and each data row on the same object, so the recorded lists
// must be emptied or one row's requests would be counted in the next.
void TestMatrimonioStampe::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<MatrimoniFixture>();
    QVERIFY(m_fixture->isValid());
    m_numbers.clear();
    m_pausesBefore.clear();
    m_volumes.clear();
}

// The fixture is destroyed before the messages are checked, so a failure reported while it closes
// still counts.
void TestMatrimonioStampe::cleanup()
{
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // An answer still waiting here belongs to a message that was expected and never came.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The script runs while the dialog is shown, and the checks after this call see the state once it
// has closed. A QVERIFY or QCOMPARE failing inside a script leaves only the script, not the test
// function around it. The window is activated first because Qt reports a focus widget only for an
// active window.
void TestMatrimonioStampe::openExisting(std::function<void(TfrmModificaMatrimonio &)> script)
{
    m_fixture->openExisting(m_platform.messages(), F::damico, F::damicoRosati, [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmModificaMatrimonio &>(shown));
    });
}

qint64 TestMatrimonioStampe::openNew(std::function<void(TfrmModificaMatrimonio &)> script)
{
    return m_fixture->openNew(m_platform.messages(), F::rosati, [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmModificaMatrimonio &>(shown));
    });
}

// Searches the whole editor at any depth and compares the full text, so "solo canonico" doesn't
// match "solo canonico non trascrivibile ". Returns null when no caption is equal.
QPushButton *TestMatrimonioStampe::button(const QString &caption)
{
    for (QPushButton *found : frmModificaMatrimonio->findChildren<QPushButton *>())
        if (found->text() == caption)
            return found;
    return nullptr;
}

// Takes the direct children only, so buttons in a nested container are left out. They come in the
// parent's child order, which makes the comparisons sensitive to order as well as text.
QStringList TestMatrimonioStampe::captions(QWidget *parent)
{
    QStringList texts;
    for (QPushButton *found : parent->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        texts.append(found->text());
    return texts;
}

// Call it before opening the editor. The dispatcher it installs keeps a reference to the fixture's
// database form, so it is valid only as long as the fixture.
void TestMatrimonioStampe::recordRequests()
{
    Tform_DB &db = m_fixture->db();
    db.setPrintDispatcher([this, &db] {
        // The notes are taken before the real dispatch, which adds a pause of its own: a first
        // request therefore records an empty pause list.
        m_numbers.append(NumeroStampa);
        m_pausesBefore.append(m_platform.clock().pauses());
        m_volumes.append(m_fixture->marriage("Matr_Vol", F::damicoRosati));
        PrintDispatcher(db).Button2Click();
    });
}

// The column goes into the SQL text as it is, so pass only a column name or expression. After
// several requests the row describes the latest one.
QString TestMatrimonioStampe::requested(const char *column) const
{
    return m_fixture->value(
        QStringLiteral("select %1 from TempStampa where NomeComputer = 'PC-PROVA'").arg(QLatin1String(column)));
}

// Reads the form through its global pointer without opening it: the fixture has already created
// it.
void TestMatrimonioStampe::printsAsTheUserSeesThem()
{
    TfrmModificaMatrimonio &editor = *frmModificaMatrimonio;
    QWidget *page = editor.pages()->widget(1);
    auto *group = page->findChild<QGroupBox *>();
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Certificati"));
    QCOMPARE(captions(group),
             (QStringList{"mod.I raccoglitore documentale", "mod.V prova testimoniale stato libero",
                          "mod.VII pubblicazioni matrimonio", "mod.VIII-IX pubblicazioni matrimonio altre Parrocchie",
                          "mod. X pubblicazioni matrimonio casa comunale", "mod. XIII licenza di altro Parroco",
                          "mod. XIV stato dei documenti", "mod. XV atto di matrimonio", "Certificato di Matrimonio",
                          "mod. XVI richiesta trascrizione stato civile", "mod. XVII notifica di matrimonio",
                          "mod. II Certificato Battesimo Uso Matrimonio Coniuge1",
                          "mod. II Certificato Battesimo Uso Matrimonio Coniuge2"}));
    QCOMPARE(editor.PageControl2->count(), 1);
    QCOMPARE(editor.PageControl2->tabText(0), QStringLiteral("    Domande di matrimonio    "));
    // The trailing blanks in some captions belong to the text, and button() needs them too.
    QCOMPARE(captions(editor.PageControl2->widget(0)),
             (QStringList{"Dispensa pubblicazioni canoniche", "celebrazione prima del nulla osta civile",
                          "celebrazione senza la richiesta della pubblicazione civile", "solo canonico",
                          "visto dell'ordinario ai fini della trascrizione del matrimonio", "solo canonico non trascrivibile ",
                          "canonico dopo il civile", "per divorziati", "per chi è irretito da censura",
                          "per chi ha notoriamente abbandonato la fede cattolica", "per minorenni",
                          "tra parte cattolica ed una parte battezzata ma non cattolica ",
                          "tra parte cattolica ed una parte non battezzata ", "dispensa dall'impedimento di consanguineità",
                          "mod. VI dichiarazione dei nubendi minorenni ", "mod. XI dichiarazioni matrimoni misti",
                          "Mod. XII dichiarazione previa matrimonio solo canonico "}));
}

// "solo canonico" has no row, because it makes two requests and the test below accepts exactly
// one; it has its own test.
void TestMatrimonioStampe::eachButtonRequestsItsReport_data()
{
    // The key the request ends with: the marriage, with its first or second
    // spouse, or the person whose record is open.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("key");
    const QString marriage = QStringLiteral(" WHERE FedeliMatrimoni.ID = 1");
    const struct
    {
        const char *caption;
        // The value NumeroStampa must hold when the dispatcher is called. Both "mod. II" buttons
        // share a report file and differ in this number, 7 or 39, and in the spouse's Id.
        int numero;
        // The file name alone; the test puts the program folder in front.
        const char *report;
        // Compared with case, so "Fedeli.Id" and "Fedeli.ID" are not interchangeable.
        QString key;
    } rows[] = {
        {"mod.I raccoglitore documentale", 24, "RaccoglitoreDocumentazioneMatrimoniale.rpt", marriage},
        {"mod.V prova testimoniale stato libero", 26, "ProvaTestimonialeStatoLibero.rpt", " WHERE Fedeli.ID = 1"},
        {"mod.VII pubblicazioni matrimonio", 28, "PubblicazioniMatrimonio.rpt", marriage},
        {"mod.VIII-IX pubblicazioni matrimonio altre Parrocchie", 29, "PubblicazioniMatrimonioAltreParrocchie.rpt", marriage},
        {"mod. X pubblicazioni matrimonio casa comunale", 30, "PubblicazioniMatrimonioCasaComunale.rpt", marriage},
        {"mod. XIII licenza di altro Parroco", 33, "LicenzaAltroParroco.rpt", marriage},
        {"mod. XIV stato dei documenti", 34, "StatoDocumenti.rpt", marriage},
        {"mod. XV atto di matrimonio", 35, "AttoMatrimonio.rpt", marriage},
        {"Certificato di Matrimonio", 8, "CertificatoMatrimonio.rpt", marriage},
        {"mod. XVI richiesta trascrizione stato civile", 36, "RichiestaTrascrizioneEffettiCivili.rpt", marriage},
        {"mod. XVII notifica di matrimonio", 37, "NotificaMatrimonio.rpt", marriage},
        {"mod. II Certificato Battesimo Uso Matrimonio Coniuge1", 7, "CertificatoBattesimoUsoMatrimonio.rpt",
         marriage + " and Fedeli.Id=1"},
        {"mod. II Certificato Battesimo Uso Matrimonio Coniuge2", 39, "CertificatoBattesimoUsoMatrimonio.rpt",
         marriage + " and Fedeli.Id=2"},
        {"Dispensa pubblicazioni canoniche", 9, "DispensaPubblicazioniCanoniche.rpt", marriage},
        {"celebrazione prima del nulla osta civile", 10, "DomandaCelebrazionePrimaNullaOstaCivile.rpt", marriage},
        {"celebrazione senza la richiesta della pubblicazione civile", 11, "DomandaCelebrazioneSenzaPubblicazioneCivile.rpt",
         marriage},
        {"visto dell'ordinario ai fini della trascrizione del matrimonio", 14, "DomandaVistoOrdinarioTrascrizioneMatrimonio.rpt",
         marriage},
        {"solo canonico non trascrivibile ", 15, "DomandaMatrimonioSoloCanonicoNonTrascrivibile.rpt", marriage},
        {"canonico dopo il civile", 16, "DomandaMatrimonioCanonicoDopoCivile.rpt", marriage},
        {"per divorziati", 17, "DomandaMatrimonioDivorziati.rpt", marriage},
        {"per chi è irretito da censura", 18, "DomandaMatrimonioIrretitoCensura.rpt", marriage},
        {"per chi ha notoriamente abbandonato la fede cattolica", 19, "DomandaMatrimonioMisto.rpt", marriage},
        {"per minorenni", 20, "DomandaMatrimonioMinorenni.rpt", marriage},
        {"tra parte cattolica ed una parte battezzata ma non cattolica ", 21,
         "DomandaMatrimonioParteCattolica_E_ParteNonCattolica.rpt", marriage},
        {"tra parte cattolica ed una parte non battezzata ", 22,
         "DomandaMatrimonioParteCattolica_E_ParteNonCattolicaNonBattezzata.rpt", marriage},
        {"dispensa dall'impedimento di consanguineità", 23, "DispensaConsanguineità.rpt", marriage},
        {"mod. VI dichiarazione dei nubendi minorenni ", 27, "DichiarazioneGenitoriNubendiMinorenni.rpt", " WHERE Fedeli.ID = 1"},
        {"mod. XI dichiarazioni matrimoni misti", 31, "DichiarazioniMatrimoniMisti.rpt", marriage},
        {"Mod. XII dichiarazione previa matrimonio solo canonico ", 32, "DichiarazioniMatrimonioSoloCanonico.rpt", marriage},
    };
    // The source literals are UTF-8 and some hold accented letters, in file names too, hence the
    // explicit conversion.
    for (const auto &row : rows)
        QTest::newRow(row.caption) << QString::fromUtf8(row.caption) << row.numero << QString::fromUtf8(row.report) << row.key;
}

void TestMatrimonioStampe::eachButtonRequestsItsReport()
{
    QFETCH(QString, caption);
    QFETCH(int, numero);
    QFETCH(QString, report);
    QFETCH(QString, key);
    recordRequests();
    openExisting([&](TfrmModificaMatrimonio &editor) {
        editor.pages()->setCurrentIndex(1);
        QPushButton *print = button(caption);
        QVERIFY(print);
        QTest::mouseClick(print, Qt::LeftButton);
        press(editor, "spdIndietro");
    });
    // Comparing the whole list also proves that one click makes one request.
    QCOMPARE(m_numbers, QList<int>{numero});
    QCOMPARE(requested("NomeReport"), Platform::programFolder() + report);
    // Only the end of the query is checked, as that is where the record is chosen; the selection
    // before it is free to change.
    QVERIFY2(requested("Query").endsWith(key), qPrintable(requested("Query")));
    QCOMPARE(m_platform.launcher().starts().size(), 1);
}

void TestMatrimonioStampe::soloCanonicoRequestsTwoReports()
{
    recordRequests();
    openExisting([&](TfrmModificaMatrimonio &editor) {
        editor.pages()->setCurrentIndex(1);
        QTest::mouseClick(button(QStringLiteral("solo canonico")), Qt::LeftButton);
        press(editor, "spdIndietro");
    });
    // The attachment follows the application after the pause, each request
    // with its own pause before the report program starts.
    QCOMPARE(m_numbers, (QList<int>{12, 13}));
    // Compared one by one: Qt's comparison of two empty lists, one of them
    // never allocated, hands memcmp a null pointer (undefined behaviour the
    // sanitizer stops at).
    QCOMPARE(m_pausesBefore.size(), 2);
    QVERIFY(m_pausesBefore.first().isEmpty());
    QCOMPARE(m_pausesBefore.last(), (QList<int>{150, 7000}));
    // The first request waits 150 before its start, then come the 7000 between the two, then 150
    // for the second.
    QCOMPARE(m_platform.clock().pauses(), (QList<int>{150, 7000, 150}));
    // The row is read after both requests, so it names the attachment.
    QCOMPARE(requested("NomeReport"), Platform::programFolder() + QStringLiteral("DomandaMatrimonioSoloCanonico_Allegato_B.rpt"));
    QCOMPARE(m_platform.launcher().starts().size(), 2);
}

void TestMatrimonioStampe::printsWithTheSecondSpouseMissing()
{
    recordRequests();
    openNew([&](TfrmModificaMatrimonio &editor) {
        editor.pages()->setCurrentIndex(1);
        for (const char *caption :
             {"Certificato di Matrimonio", "mod. II Certificato Battesimo Uso Matrimonio Coniuge2", "solo canonico"}) {
            // The answer must be queued before the click, since the message is shown while the
            // click is being handled.
            m_platform.messages().answer(QStringLiteral("Attenzione manca il secondo coniuge"), QMessageBox::Ok);
            QTest::mouseClick(button(QString::fromUtf8(caption)), Qt::LeftButton);
            // Lets events queued by the click run before the page and the focus are read.
            QCoreApplication::processEvents();
            // Guards the next line: last() must not be called on an empty list.
            QVERIFY(!m_platform.messages().log().isEmpty());
            QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
            // A refused print leads the user back to the first page, with the focus on the missing
            // spouse.
            QCOMPARE(editor.pages()->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), editor.DBLookupConiuge2);
            // Back to the prints, so that the next button is visible when clicked.
            editor.pages()->setCurrentIndex(1);
        }
        // Three refusals have left no request and no pause, so "solo canonico" stops before its
        // seven seconds too.
        QVERIFY(m_numbers.isEmpty());
        QVERIFY(m_platform.clock().pauses().isEmpty());
        // The first spouse's baptism needs only the first spouse.
        QTest::mouseClick(button(QStringLiteral("mod. II Certificato Battesimo Uso Matrimonio Coniuge1")), Qt::LeftButton);
        QCOMPARE(m_numbers, QList<int>{7});
        press(editor, "spdAnnulla");
    });
    QCOMPARE(requested("NomeReport"), Platform::programFolder() + QStringLiteral("CertificatoBattesimoUsoMatrimonio.rpt"));
    QCOMPARE(m_platform.launcher().starts().size(), 1);
}

void TestMatrimonioStampe::aChangeIsStoredBeforeThePrint()
{
    recordRequests();
    openExisting([&](TfrmModificaMatrimonio &editor) {
        QTest::keyClicks(controlOf<DataEdit>(editor, QStringLiteral("DBEditVolume")), QStringLiteral("XII"));
        // The script types no date: the one expected below comes from this press.
        press(editor, "Button4");
        QVERIFY(editor.changed());
        editor.pages()->setCurrentIndex(1);
        QTest::mouseClick(button(QStringLiteral("Certificato di Matrimonio")), Qt::LeftButton);
        // The editor is still open, so it is the print that stored the change, not the closing.
        QVERIFY(!editor.changed());
        // The person's list of marriages shows the new date already.
        QCOMPARE(m_fixture->db().TableFedeliMatrimoniVisualizzazione->fieldByName(QStringLiteral("Matr_Data"))->asDateTime(),
                 QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        press(editor, "spdIndietro");
    });
    // Read at the moment of the request: had the storing come after it, this entry would hold the
    // earlier volume.
    QCOMPARE(m_volumes, QStringList{"XII"});
    // Joins both fields in one SQL expression, to check the typed volume and the date in the same
    // stored record.
    QCOMPARE(m_fixture->marriage("Matr_Vol || '/' || Matr_Data", F::damicoRosati), QStringLiteral("XII/2024-03-15 00:00:00"));
}

// The moc include below is needed because the Q_OBJECT class is declared in a source file, not in
// a header.
QTEST_MAIN(TestMatrimonioStampe)
#include "tst_forms_matrimoniostampe.moc"
