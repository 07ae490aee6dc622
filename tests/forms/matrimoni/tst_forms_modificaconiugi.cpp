// The spouse's editor: its one page, the five checks and their order (also for
// a person left unchanged), the name the lists show, the duplicate warning,
// the postcode, this parish's name, "Annulla" and the faithful list read again.

#include "ControlsByName.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "MatrimoniFixture.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "TfrmModificaConiugi.h"
#include "TfrmTrovaCap.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using F = MatrimoniFixture;

// Works the spouse's editor as a user would, with simulated keys and button presses, against an
// archive that init builds anew for each test. Most tests call edit, which puts TableConiugi on
// one person and runs the form modally while a script acts on it. The script queues the messages
// it expects before the press that raises them, and closes the form itself. What was saved is then
// read back with SQL through stored, past the form and its datasets. The form is one global
// object, so flags such as changed have to be reset between uses.
class TestModificaConiugi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editorAsTheUserSeesIt();
    void taxCodeSkippedByTab();
    void checksInOrder();
    void checksAlsoForAnUnchangedPerson();
    void displayedName_data();
    void displayedName();
    void duplicateWarning();
    void calcolaFillsTheBox_data();
    void calcolaFillsTheBox();
    void calcolaSaysWhatIsMissing();
    void fiscalCodeWarningAtIndetro();
    void postcode_data();
    void postcode();
    void postcodeWithoutMunicipality();
    void thisParishName();
    void indetroReadsTheFaithfulListAgainOnItsRow();
    void annullaDeletesThePerson();
    void birthplaceOffersTheCeasedResidenceDoesNot();
    void aStoredCeasedBirthplaceShows();

private:
    // The editor on 'person', as the marriage editor's open button shows it.
    void edit(qint64 person, std::function<void(TfrmModificaConiugi &)> script);
    static void choose(DataLookupCombo *lookup, const QString &text);
    static void retype(DataEdit *box, const QString &text);
    void expectError(const QString &text);
    QString stored(const char *column, qint64 person) const;

    // Declared before the fixture, so it is destroyed after it: members go in reverse order.
    TestPlatform m_platform;
    std::unique_ptr<MatrimoniFixture> m_fixture;
};

void TestModificaConiugi::init()
{
    // Tests that count logged messages or opened windows depend on starting from an empty record,
    // so the reset comes first.
    m_platform.reset();
    m_fixture = std::make_unique<MatrimoniFixture>();
    // When init fails, Qt Test does not run the test function, so no test works on a half-built
    // archive.
    QVERIFY(m_fixture->isValid());
}

void TestModificaConiugi::cleanup()
{
    // Released before the checks, because a failing QVERIFY2 or QCOMPARE returns at once and would
    // leave the fixture standing.
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // An answer or window script still queued means that an expected message or form did not
    // appear, so the test fails here even if the script did not look for it.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Runs the script inside the modal form and returns once the form is closed. A failed QVERIFY or
// QCOMPARE in the script leaves only the script: the calling test goes on with its next line, so
// the first failure reported is the one to read.
void TestModificaConiugi::edit(qint64 person, std::function<void(TfrmModificaConiugi &)> script)
{
    // The form edits the current row of TableConiugi. A person inserted straight into the archive
    // is found here only after a requery of that table.
    QVERIFY(m_fixture->db().TableConiugi->locate(QStringLiteral("Id"), person));
    // The form outlives one edit, so a mark left by an earlier one would make an untouched person
    // look changed.
    frmModificaConiugi->setChanged(false);
    frmModificaConiugi->showFirstPage();
    // The script has to be queued before execModal, which holds this function until the form
    // closes.
    m_platform.messages().window(QStringLiteral("frmModificaConiugi"), [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmModificaConiugi &>(shown));
    });
    Platform::messages().execModal(*frmModificaConiugi);
}

// Picks an entry as a user would. Setting the index from code does not emit activated, which Qt
// keeps for the user's own choice, so the signal is emitted by hand.
void TestModificaConiugi::choose(DataLookupCombo *lookup, const QString &text)
{
    const int index = lookup->findText(text);
    // A text that is not offered stops here, since setting the index to -1 would empty the
    // selection instead.
    QVERIFY2(index >= 0, qPrintable(text));
    lookup->setCurrentIndex(index);
    Q_EMIT lookup->activated(index);
}

// Replaces the content key by key. Delete has its own part: with an empty text keyClicks sends
// nothing, and without Delete the old content would stay, as in the displayedName rows that have
// no tax code.
void TestModificaConiugi::retype(DataEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The next message refuses the save with this text.
void TestModificaConiugi::expectError(const QString &text)
{
    m_platform.messages().answer(text, QMessageBox::Ok);
}

// The column goes into the select as it is, so it may be an SQL expression: checksInOrder joins
// five columns with || and compares them in one go. A column without a value compares equal to an
// empty string.
QString TestModificaConiugi::stored(const char *column, qint64 person) const
{
    return m_fixture->value(QStringLiteral("select %1 from Fedeli where Id = %2").arg(QLatin1String(column)).arg(person));
}

void TestModificaConiugi::editorAsTheUserSeesIt()
{
    TfrmModificaConiugi &editor = *frmModificaConiugi;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Coniugi"));
    QCOMPARE(editor.property("helpContext").toInt(), 2200);
    QCOMPARE(editor.pages()->count(), 1);
    QCOMPARE(editor.pages()->tabText(0), QStringLiteral("   Fedele   "));
    QCOMPARE(editor.spdIndietro->text(), QStringLiteral("Indetro"));
    // The form is not shown in this test, so isVisible would be false for any control. isVisibleTo
    // tells whether the button would appear once its form does.
    QVERIFY(!editor.spdAnnulla->isVisibleTo(&editor));
    QVERIFY(!editor.spdSalva->isVisibleTo(&editor));
    QStringList labels;
    for (const char *name :
         {"DBEditCognome", "DBEditNome",          "DBLookupLuogoNascita",    "DBEditDataNascita", "DBLookupCategoria",
          "DBComboSesso",  "DBEditMaternita",     "DBEditPaternita",         "DBEditTelefono",    "DBEditCellulare",
          "DBEditEMail",   "DBEditCodFiscale",    "DBLookupComuneResidenza", "DBEditParrocchia",  "DBEditIndirizzo",
          "DBEditCap",     "DBLookupStatoCivile", "DBLookupProfessione",     "DBEditNote",        "DBEditDataInserimento"}) {
        // The caption is looked up from the control, so a label tied to the wrong box fails even
        // though its text is somewhere on the page.
        QLabel *label = labelOf(editor, QLatin1String(name));
        QVERIFY2(label, name);
        labels.append(label->text());
    }
    // Compared by position with the names above: DBEditCap is the sixteenth name and "Cap" the
    // sixteenth caption. A box added to the page needs its entry at the same place in both lists.
    QCOMPARE(labels, (QStringList{"Cognome", "Nome",         "Com. Nascita", "Data Nascita", "Categoria",
                                  "Sesso",   "Maternità",    "Paternità",    "Telefono",     "Cellulare",
                                  "Email",   "Cod. Fiscale", "Com. Reside.", "Parrocchia",   "Indirizzo",
                                  "Cap",     "Stato civile", "Professione",  "Note",         "Data Registrazione"}));
    // No colour and no cancelled mark: those are the person's own record.
    QVERIFY(!controlOf<QWidget>(editor, QStringLiteral("ColorBox1")));
    QVERIFY(!controlOf<QWidget>(editor, QStringLiteral("DBCheckAnnullato")));
    QCOMPARE(editor.DBComboSesso->count(), 2);
    // Joining the two items checks the order as well as the letters: M first, then F.
    QCOMPARE(editor.DBComboSesso->itemText(0) + editor.DBComboSesso->itemText(1), QStringLiteral("MF"));
    QVERIFY(controlOf<DataEdit>(editor, QStringLiteral("DBEditDataInserimento"))->isReadOnly());
    // Only their presence is checked here. Three of them are pressed by other tests: SpeedButton1
    // opens the birthplace, SpeedButton17 looks up the postcode and SpeedButton21 writes this
    // parish's name.
    for (const char *button :
         {"SpeedButton6", "SpeedButton1", "SpeedButton2", "SpeedButton4", "SpeedButton9", "SpeedButton10", "SpeedButton21",
          "SpeedButton17", "SpeedButton5", "SpeedButton3", "SpeedButton12", "SpeedButton11"})
        QVERIFY2(controlOf<QToolButton>(editor, QLatin1String(button)), button);
}

// The tax code comes between the email and the residence on the page, yet the keyboard goes
// straight from the one to the other.
void TestModificaConiugi::taxCodeSkippedByTab()
{
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        QWidget *email = controlOf<QWidget>(editor, QStringLiteral("DBEditEMail"));
        email->setFocus();
        QTest::keyClick(email, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editor.DBLookupComuneResidenza);
        email->setFocus();
        // Return moves the focus on just as Tab does, with the same box skipped.
        QTest::keyClick(email, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor.DBLookupComuneResidenza);
        // A click still reaches it.
        QTest::mouseClick(editor.DBEditCodFiscale, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), editor.DBEditCodFiscale);
        press(editor, "spdIndietro");
    });
}

// Starts from a person with nothing but an Id, so that the five checks fail one after another.
// Each round fills only the box just refused; the next press therefore gets past that check and
// stops at the following one.
void TestModificaConiugi::checksInOrder()
{
    m_fixture->archive().execute(QStringLiteral("insert into Fedeli (Id) values (9)"));
    m_fixture->db().TableConiugi->requery();
    edit(9, [&](TfrmModificaConiugi &editor) {
        // The order of this list is the order of the checks, each with the control that must
        // receive the focus after its message.
        const QList<QPair<QString, QWidget *>> refusals{
            {QStringLiteral("Attenzione manca il Cognome del Coniuge!"), editor.DBEditCognome},
            {QStringLiteral("Attenzione manca il Nome del Coniuge!"), editor.DBEditNome},
            {QStringLiteral("Attenzione manca la Data di Nascita del Coniuge!"), editor.DBEditDataNascita},
            {QStringLiteral("Attenzione manca il Comune di Nascita del Coniuge!"), editor.DBLookupLuogoNascita},
            {QStringLiteral("Attenzione manca il Sesso del Coniuge!"), editor.DBComboSesso},
        };
        // The birth date is filled with 30/02/1990 on purpose: the box is no longer empty, so the
        // check for a missing date passes and the impossible day comes up only after birthplace
        // and sex are given.
        for (const auto &[text, control] : refusals) {
            expectError(text);
            press(editor, "spdIndietro");
            // Lets waiting events through before the focus is read, so a focus change posted for
            // later counts too.
            QCoreApplication::processEvents();
            // Tested first because last() must not be called on an empty list.
            QVERIFY(!m_platform.messages().log().isEmpty());
            QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
            QVERIFY(editor.isVisible());
            QCOMPARE(QApplication::focusWidget(), control);
            // Filled in, it lets the next check speak.
            if (control == editor.DBEditCognome)
                QTest::keyClicks(editor.DBEditCognome, QStringLiteral("Neri"));
            else if (control == editor.DBEditNome)
                QTest::keyClicks(editor.DBEditNome, QStringLiteral("Anna"));
            else if (control == editor.DBEditDataNascita)
                QTest::keyClicks(editor.DBEditDataNascita, QStringLiteral("30/02/1990"));
            else if (control == editor.DBLookupLuogoNascita)
                choose(editor.DBLookupLuogoNascita, QStringLiteral("Torino"));
            else
                choose(editor.DBComboSesso, QStringLiteral("F"));
        }
        // A day that does not exist is refused last, before anything is stored.
        expectError(QStringLiteral("Attenzione la Data di Nascita del Coniuge «30/02/1990» non è una data: scriverla come "
                                   "gg/mm/aaaa, per esempio 03/05/1980."));
        // The same press that would have saved the record is refused for the date alone, and the
        // focus returns to its box.
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), editor.DBEditDataNascita);
        retype(editor.DBEditDataNascita, QStringLiteral("02/03/1990"));
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    // The date is read day first: 02/03/1990 is stored as 1990-03-02 with a zero time. Choosing
    // Torino stores the municipality's id, 268.
    QCOMPARE(stored("Cognome || ' ' || Nome || ' ' || Sesso || ' ' || LuogoNascita_id || ' ' || DataNascita", 9),
             QStringLiteral("Neri Anna F 268 1990-03-02 00:00:00"));
    // With no tax code, the name for the lists ends with the birth date as it was typed.
    QCOMPARE(stored("NominativoVisualizzato", 9), QStringLiteral("Neri Anna - 02/03/1990"));
}

void TestModificaConiugi::checksAlsoForAnUnchangedPerson()
{
    // Rossi has no birth date: leaving her unchanged is refused all the same.
    edit(F::rossi, [&](TfrmModificaConiugi &editor) {
        // The first refusal is the date, though her birthplace is missing as well: one press gives
        // one message, for the first check that fails.
        expectError(QStringLiteral("Attenzione manca la Data di Nascita del Coniuge!"));
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        // The refusal above came with the changed mark still off, so the checks do not depend on
        // it.
        QVERIFY(!editor.changed());
        QTest::keyClicks(editor.DBEditDataNascita, QStringLiteral("07/07/1977"));
        // A box emptied with Delete counts as a change, and refuses too.
        editor.DBComboSesso->setFocus();
        QTest::keyClick(editor.DBComboSesso, Qt::Key_Delete);
        QVERIFY(editor.DBComboSesso->text().isEmpty());
        // Birthplace and sex are both empty now. The birthplace is asked for first, and the sex
        // only on the press after it has been chosen.
        expectError(QStringLiteral("Attenzione manca il Comune di Nascita del Coniuge!"));
        press(editor, "spdIndietro");
        choose(editor.DBLookupLuogoNascita, QStringLiteral("Torino"));
        expectError(QStringLiteral("Attenzione manca il Sesso del Coniuge!"));
        press(editor, "spdIndietro");
        choose(editor.DBComboSesso, QStringLiteral("F"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("DataNascita", F::rossi), QStringLiteral("1977-07-07 00:00:00"));
}

// The name shown is rebuilt only when the name itself was touched. It then ends with the tax code
// if there is one, otherwise with the birth date if that has ten characters, otherwise with
// nothing. So 04/05/1980 is appended, while 4/5/1980, eight characters long, is left out.
void TestModificaConiugi::displayedName_data()
{
    QTest::addColumn<QString>("taxCode");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<bool>("nameTouched");
    QTest::addColumn<QString>("shown");

    // Here the tax code is saved, yet the shown name keeps the date it had.
    QTest::newRow("only the tax code: the name stays") << "DMCLCU80E03L219D"
                                                       << "03/05/1980" << false << "D'Amico Luca - 03/05/1980";
    QTest::newRow("the surname typed too: the tax code") << "DMCLCU80E03L219D"
                                                         << "03/05/1980" << true << "D'Amico Luca - DMCLCU80E03L219D";
    QTest::newRow("no tax code: the date as shown") << ""
                                                    << "04/05/1980" << true << "D'Amico Luca - 04/05/1980";
    QTest::newRow("a date shorter than ten characters") << ""
                                                        << "4/5/1980" << true << "D'Amico Luca";
}

void TestModificaConiugi::displayedName()
{
    QFETCH(QString, taxCode);
    QFETCH(QString, birthDate);
    QFETCH(bool, nameTouched);
    QFETCH(QString, shown);
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        retype(editor.DBEditCodFiscale, taxCode);
        retype(editor.DBEditDataNascita, birthDate);
        if (nameTouched)
            retype(editor.DBEditCognome, QStringLiteral("D'Amico"));
        // Typing the same surname again is enough to raise the mark. Retyping the tax code and the
        // date does not raise it.
        QCOMPARE(editor.nominativoModificato(), nameTouched);
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("NominativoVisualizzato", F::damico), shown);
    QCOMPARE(stored("CodFiscale", F::damico), taxCode);
    // Saving lowers the mark, so the next person edited does not inherit it.
    QVERIFY(!frmModificaConiugi->nominativoModificato());
    // The marriage editor's lookups show the name already.
    Dataset *persons = m_fixture->db().TableConiugi;
    // There is no requery in the test: the table has to hold the new name from the save itself.
    QVERIFY(persons->locate(QStringLiteral("Id"), F::damico));
    QCOMPARE(persons->fieldByName(QStringLiteral("NominativoVisualizzato"))->asString(), shown);
}

// The two added records match D'Amico in surname, name, birthplace and day. With his own that
// makes three, and the message speaks of 2 others, so the person being edited is not counted.
void TestModificaConiugi::duplicateWarning()
{
    // Two more Luca D'Amico born in Turin on the same day.
    m_fixture->archive().execute(QStringLiteral("insert into Fedeli (Id, Cognome, Nome, LuogoNascita_id, DataNascita) values "
                                                "(7, 'D''Amico', 'Luca', 268, '1980-05-03 00:00:00'), "
                                                "(8, 'D''Amico', 'Luca', 268, '1980-05-03 00:00:00')"));
    m_fixture->db().TableConiugi->requery();
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        m_platform.messages().answer(QStringLiteral("Attenzione il Coniuge che si sta cercando di Salvare  è già presente in "
                                                    "altri 2 Records. Prego andare nella Griglia dei Fedeli e Cancellarlo !"),
                                     QMessageBox::Ok);
        // The check runs when the focus leaves the birth date, so the box is entered and then left
        // for the postcode.
        editor.DBEditDataNascita->setFocus();
        editor.DBEditCap->setFocus();
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption,
                 QStringLiteral("Attenzione si sta cercando di salvare un Fedele già presente in archivio"));
        // It only informs: nothing changed, nothing refused.
        QVERIFY(!editor.changed());
        // Another day: nobody else.
        retype(editor.DBEditDataNascita, QStringLiteral("04/05/1980"));
        // Leaving the box again repeats the check. No answer is queued this time, because nobody
        // else was born on 4 May.
        editor.DBEditCap->setFocus();
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    // One message in all: neither the second look at the date nor the save added another.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QCOMPARE(stored("DataNascita", F::damico), QStringLiteral("1980-05-04 00:00:00"));
}

void TestModificaConiugi::calcolaFillsTheBox_data()
{
    QTest::addColumn<QString>("birthplace"); // chosen when given
    QTest::addColumn<QString>("code");

    // D'Amico Luca, a man born on 3 May 1980.
    QTest::newRow("born in Turin") << "" << "DMCLCU80E03L219D";
    // Only the place and the final check character differ from the row above: L219 for Turin
    // becomes Z110 for France, and D becomes S.
    QTest::newRow("born abroad") << "Francia" << "DMCLCU80E03Z110S";
}

void TestModificaConiugi::calcolaFillsTheBox()
{
    QFETCH(QString, birthplace);
    QFETCH(QString, code);
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        // An empty birthplace keeps the one on record, which for D'Amico is Torino.
        if (!birthplace.isEmpty())
            choose(editor.DBLookupLuogoNascita, birthplace);
        auto *calcola = controlOf<QToolButton>(editor, QStringLiteral("spdCalcolaCodFiscale"));
        QVERIFY(calcola);
        QCOMPARE(calcola->text(), QStringLiteral("Calcola"));
        press(editor, "spdCalcolaCodFiscale");
        QCOMPARE(editor.DBEditCodFiscale->text(), code);
        // Text written by the button counts as a change just like typed text, so Indetro stores
        // it.
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(stored("CodFiscale", F::damico), code);
    // A calculated code passes the control at Indetro without a question, unlike the one in
    // fiscalCodeWarningAtIndetro.
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestModificaConiugi::calcolaSaysWhatIsMissing()
{
    edit(F::rossi, [&](TfrmModificaConiugi &editor) {
        // Rossi lacks both the birth date and the birthplace, and one message names the two
        // together.
        m_platform.messages().answer(
            QStringLiteral("Per calcolare il codice fiscale mancano: data di nascita, luogo di nascita."), QMessageBox::Ok);
        press(editor, "spdCalcolaCodFiscale");
        QVERIFY(editor.DBEditCodFiscale->text().isEmpty());
        // A calculation that could not be made leaves the record as it was.
        QVERIFY(!editor.changed());
        // Given both, the code follows.
        retype(editor.DBEditDataNascita, QStringLiteral("01/02/1950"));
        choose(editor.DBLookupLuogoNascita, QStringLiteral("Torino"));
        press(editor, "spdCalcolaCodFiscale");
        // For a woman the day is written with 40 added: 1 February 1950 gives 50, B for February,
        // and 41.
        QCOMPARE(editor.DBEditCodFiscale->text(), QStringLiteral("RSSMRA50B41L219J"));
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(stored("CodFiscale", F::rossi), QStringLiteral("RSSMRA50B41L219J"));
}

void TestModificaConiugi::fiscalCodeWarningAtIndetro()
{
    // The code calculated for D'Amico with its last letter changed from D to X, so only the check
    // character is wrong.
    const QString wrong = QStringLiteral("DMCLCU80E03L219X");
    const QString warning =
        QStringLiteral("Attenzione il carattere di controllo del codice fiscale è sbagliato: dovrebbe essere D.\n"
                       "Salvare comunque il codice fiscale DMCLCU80E03L219X così com'è?");
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        retype(editor.DBEditCodFiscale, wrong);
        // No: back to the box, nothing stored.
        m_platform.messages().answer(warning, QMessageBox::No);
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), editor.DBEditCodFiscale);
        QVERIFY(editor.changed());
        // Read while the form is still open: his record has no tax code yet, so an empty value
        // shows that the press stored nothing.
        QCOMPARE(stored("CodFiscale", F::damico), QString());
        // Yes: kept as typed.
        m_platform.messages().answer(warning, QMessageBox::Yes);
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(stored("CodFiscale", F::damico), wrong);
    // Neither the No nor the save leaves the form marked as cancelled.
    QVERIFY(!frmModificaConiugi->annullato());
}

// The number of streets decides the way: with one, its postcode is taken at once; with several,
// the finder opens. Postcodes run up from 10121, so three streets give 10121, 10122 and 10123, and
// the row that chooses takes the last.
void TestModificaConiugi::postcode_data()
{
    QTest::addColumn<int>("streets");
    QTest::addColumn<bool>("finder");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("cap");

    QTest::newRow("one street: its postcode at once") << 1 << false << false << "10121";
    QTest::newRow("several: the finder, a street chosen") << 3 << true << true << "10123";
    QTest::newRow("several: the finder left with Indietro") << 3 << true << false << "";
}

void TestModificaConiugi::postcode()
{
    QFETCH(int, streets);
    QFETCH(bool, finder);
    QFETCH(bool, chosen);
    QFETCH(QString, cap);
    Tform_DB &db = m_fixture->db();
    // The municipality's own addresses go first, so that the number of matches is exactly the
    // number inserted below.
    m_fixture->archive().execute(QStringLiteral("delete from Indirizzi where Comune_ID = 268"));
    for (int k = 0; k < streets; ++k)
        m_fixture->archive().execute(
            QStringLiteral("insert into Indirizzi (Comune_ID, Cap, Indirizzo, Frazione) values (268, '%1', 'Via %2', '')")
                .arg(10121 + k)
                .arg(k));
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        choose(editor.DBLookupComuneResidenza, QStringLiteral("Torino"));
        // Choosing the residence is an edit too. The mark is taken off so that the check after the
        // press shows what the button did.
        editor.setChanged(false);
        if (finder)
            m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &window) {
                // The finder lists only the streets of the chosen municipality.
                QCOMPARE(db.TableIndirizzi->recordCount(), streets);
                if (!chosen) {
                    press(window, "spdIndietro");
                    return;
                }
                // The double click takes the table's current row, so the wanted postcode is
                // located first and the signal is then emitted directly.
                QVERIFY(db.TableIndirizzi->locate(QStringLiteral("Cap"), cap));
                Q_EMIT frmTrovaCap->DBGrid1->dblClick();
            });
        press(editor, "SpeedButton17");
        QCOMPARE(editor.DBEditCap->text(), cap);
        // Whatever came of it, the record counts as changed.
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    // The editor itself is one of the windows counted, the finder the other when it opens.
    QCOMPARE(m_platform.messages().windows().size(), finder ? 2 : 1);
    QCOMPARE(stored("Cap", F::damico), cap);
}

// Verdi has no municipality of residence, so the button sends the user to that box instead of
// searching.
void TestModificaConiugi::postcodeWithoutMunicipality()
{
    edit(F::verdi, [&](TfrmModificaConiugi &editor) {
        m_platform.messages().answer(QStringLiteral("Prima devi selezionare il Comune di residenza !"), QMessageBox::Ok);
        press(editor, "SpeedButton17");
        QCoreApplication::processEvents();
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di avviso"));
        QCOMPARE(QApplication::focusWidget(), editor.DBLookupComuneResidenza);
        // The mark is set even though no postcode was looked up.
        QVERIFY(editor.changed());
        // Verdi has no birth data: the record cannot be left until it has.
        editor.setChanged(false);
        retype(editor.DBEditDataNascita, QStringLiteral("01/01/1970"));
        choose(editor.DBLookupLuogoNascita, QStringLiteral("Torino"));
        press(editor, "spdIndietro");
    });
}

void TestModificaConiugi::thisParishName()
{
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        // The name comes from the fixture's own parish, San Martino.
        press(editor, "SpeedButton21");
        QVERIFY(editor.changed());
        QCOMPARE(controlOf<DataEdit>(editor, QStringLiteral("DBEditParrocchia"))->text(),
                 QStringLiteral("Parrocchia di San Martino"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("Parrocchia", F::damico), QStringLiteral("Parrocchia di San Martino"));
}

// The list is left on Verdi while D'Amico is edited. Afterwards it must stand on Verdi still and
// yet hold D'Amico's new telephone, so the save has to read it again and go back to its row.
void TestModificaConiugi::indetroReadsTheFaithfulListAgainOnItsRow()
{
    Dataset *list = m_fixture->db().TableCercaFedeli;
    QVERIFY(list->locate(QStringLiteral("Id"), F::verdi));
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        retype(controlOf<DataEdit>(editor, QStringLiteral("DBEditTelefono")), QStringLiteral("011 77"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("Telefono", F::damico), QStringLiteral("011 77"));
    // Checked before the next locate, which moves the list itself.
    QCOMPARE(list->fieldByName(QStringLiteral("Id"))->asInteger(), F::verdi);
    QVERIFY(list->locate(QStringLiteral("Id"), F::damico));
    QCOMPARE(list->fieldByName(QStringLiteral("Telefono"))->asString(), QStringLiteral("011 77"));
    QVERIFY(!frmModificaConiugi->annullato());
}

void TestModificaConiugi::annullaDeletesThePerson()
{
    m_fixture->archive().execute(QStringLiteral("insert into Fedeli (Id, Cognome) values (9, 'Nuovo')"));
    m_fixture->db().TableConiugi->requery();
    // Annulla is hidden unless asked for, as editorAsTheUserSeesIt checks, so it is shown before
    // the form opens. It is hidden again afterwards because the form is shared.
    frmModificaConiugi->setCancelVisible(true);
    edit(9, [&](TfrmModificaConiugi &editor) {
        // Something is typed first, so that the marks checked below have an edit to be cleared of.
        QTest::keyClicks(editor.DBEditNome, QStringLiteral("Arrivato"));
        press(editor, "spdAnnulla");
    });
    frmModificaConiugi->setCancelVisible(false);
    QVERIFY(frmModificaConiugi->annullato());
    QVERIFY(!frmModificaConiugi->changed());
    QVERIFY(!frmModificaConiugi->nominativoModificato());
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Fedeli where Id = 9")), QStringLiteral("0"));
    // The fixture's four persons are still there: only the new one was deleted.
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Fedeli")), QStringLiteral("4"));
}

// Today's and the ceased municipalities for the birthplace, a ceased one
// marked with the year it ceased; today's only for the residence.
void TestModificaConiugi::birthplaceOffersTheCeasedResidenceDoesNot()
{
    // Soppresso holds a value only for a ceased municipality, so the two counts split the table
    // with no overlap.
    const int today = m_fixture->value(QStringLiteral("select count(*) from Comuni where Soppresso is null")).toInt();
    const int ceased = m_fixture->value(QStringLiteral("select count(*) from Comuni where Soppresso is not null")).toInt();
    // A fixed number, to be updated whenever the list of ceased municipalities changes.
    QCOMPARE(ceased, 1930);
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        QCOMPARE(editor.DBLookupLuogoNascita->text(), QStringLiteral("Torino"));
        QCOMPARE(editor.DBLookupLuogoNascita->count(), today + ceased);
        QVERIFY(editor.DBLookupLuogoNascita->findText(QStringLiteral("Castelnuovo d'Istria (soppresso nel 1947)")) >= 0);
        QCOMPARE(editor.DBLookupComuneResidenza->count(), today);
        // -1 is findText's answer for a text that is not offered.
        QCOMPARE(editor.DBLookupComuneResidenza->findText(QStringLiteral("Castelnuovo d'Istria (soppresso nel 1947)")), -1);
        QVERIFY(editor.DBLookupComuneResidenza->findText(QStringLiteral("Torino")) >= 0);
        press(editor, "spdIndietro");
    });
}

void TestModificaConiugi::aStoredCeasedBirthplaceShows()
{
    // 102238 is the id of Castelnuovo d'Istria, written straight into the archive; the requery
    // then brings it to the form.
    m_fixture->archive().execute(QStringLiteral("update Fedeli set LuogoNascita_id = 102238 where Id = %1").arg(F::damico));
    m_fixture->db().TableConiugi->requery();
    edit(F::damico, [&](TfrmModificaConiugi &editor) {
        QCOMPARE(editor.DBLookupLuogoNascita->text(), QStringLiteral("Castelnuovo d'Istria (soppresso nel 1947)"));
        // A ceased municipality opens no editor: its open button says why.
        m_platform.messages().answer(QStringLiteral("Castelnuovo d'Istria (FU) è un comune soppresso nel 1947: resta "
                                                    "nell'archivio per i luoghi di nascita e dei registri del passato, e "
                                                    "non si modifica."),
                                     QMessageBox::Ok);
        press(editor, "SpeedButton1");
        press(editor, "spdIndietro");
    });
    // Saving keeps the ceased municipality's id as it was.
    QCOMPARE(stored("LuogoNascita_id", F::damico), QStringLiteral("102238"));
}

// Supplies main with a QApplication, so this file is a program of its own. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestModificaConiugi)
#include "tst_forms_modificaconiugi.moc"
