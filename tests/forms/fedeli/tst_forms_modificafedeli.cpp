// The person's editor: its pages, the name the lists show, the checks and
// their order, the save on a page change, the colour written by "Indietro",
// the category's colour, the duplicate warning, the postcode, "Annulla" and the
// prints of the first page.

#include "ColourBox.h"
#include "ControlsByName.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "Fedeli.h"
#include "FedeliFixture.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmModificaFedeli.h"
#include "TfrmModificaMatrimonio.h"
#include "TfrmTrovaCap.h"
#include "WindowsColour.h"
#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using F = FedeliFixture;

// The tests share one pattern: edit() opens the window on a person, the script types and presses
// in it, and stored() tells what reached the archive. The window is the global frmModificaFedeli,
// the same object for one person after another, so several tests also check that a flag, a lock or
// the focus left by one use does not carry over to the next.
class TestModificaFedeli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editorAsTheUserSeesIt();
    void displayedName_data();
    void displayedName();
    void displayedNameRebuiltOnlyWhenTheNameIsTouched();
    void requiredChecksInOrder();
    void pageChangeChecksAndSaves();
    void colourWrittenOnlyByIndietro();
    void categoryCopiesItsColour();
    void duplicateWarning();
    void calcolaFillsTheBox_data();
    void calcolaFillsTheBox();
    void calcolaSaysWhatIsMissing_data();
    void calcolaSaysWhatIsMissing();
    void fiscalCodeCheckedAtSave_data();
    void fiscalCodeCheckedAtSave();
    void noAtTheFiscalCodeWarningGoesBackToTheBox();
    void postcode_data();
    void postcode();
    void postcodeWithoutMunicipality();
    void thisParishName();
    void prints_data();
    void prints();
    void registerPagesAsTheUserSeesThem();
    void todayAndNow();
    void ministerPickers_data();
    void ministerPickers();
    void addedWithPlusIsChosen_data();
    void addedWithPlusIsChosen();
    void certificates_data();
    void certificates();
    void marriagesPage();
    void addMarriage();
    void addMarriageRefusedByTheArchiveOpensNothing();
    void dateCheckedWhenLeft();
    void theSurnameIsFocusedFirst();
    void aNameOfSeveralWordsTypedInALookup();
    void openMarriageLocksThePersonsSide_data();
    void openMarriageLocksThePersonsSide();
    void deleteMarriageKeepsBothPersons();

private:
    // The editor opened from the list on 'person'; the script works in it.
    void edit(qint64 person, std::function<void(TfrmModificaFedeli &)> script);
    static void choose(DataLookupCombo *lookup, const QString &text);
    static void retype(DataEdit *box, const QString &text);
    QString stored(const char *column, qint64 person) const;

    // Lives as long as the test object and is therefore reset in init(), while the fixture below
    // is built anew for each test. Being declared first, it is destroyed after the fixture.
    TestPlatform m_platform;
    std::unique_ptr<FedeliFixture> m_fixture;
};

void TestModificaFedeli::init()
{
    // Reset before the fixture is built, so that whatever the building records belongs to the
    // coming test and not to the one before.
    m_platform.reset();
    m_fixture = std::make_unique<FedeliFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestModificaFedeli::cleanup()
{
    // Destroying the fixture first lets the two checks below also see messages raised during its
    // teardown. The pending count must come down to 0, so an answer or window that a test scripted
    // but that was never asked for fails it as well.
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The list is placed on the person first, because "spdAvanti" opens the row the list stands on.
// The window's script is registered before the press, which comes back only after the window has
// closed; code after edit() therefore sees the final state. A failed check inside a script leaves
// the script alone, and the test function carries on after edit().
void TestModificaFedeli::edit(qint64 person, std::function<void(TfrmModificaFedeli &)> script)
{
    QVERIFY(m_fixture->db().TableCercaFedeli->locate(QStringLiteral("Id"), person));
    activate(*frmGrigliaFedeli);
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"),
                                 [script](QDialog &shown) {
                                     activate(shown);
                                     script(static_cast<TfrmModificaFedeli &>(shown));
                                 });
    press(*frmGrigliaFedeli, "spdAvanti");
}

// Picks an item as a user would. setCurrentIndex() alone does not emit activated(), so the signal
// is emitted by hand for the editor to notice the choice. A text that is not in the list fails the
// test with that text as the message, and nothing is chosen.
void TestModificaFedeli::choose(DataLookupCombo *lookup, const QString &text)
{
    const int index = lookup->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    lookup->setCurrentIndex(index);
    Q_EMIT lookup->activated(index);
}

// The box emptied and the text typed, as the user does.
void TestModificaFedeli::retype(DataEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    // The key press empties the box by itself, so retype() with an empty string is the way to
    // clear a box: keyClicks() then has nothing to type.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Reads the archive and not the window's dataset, so a change still pending in the editor does not
// show here. The column is pasted into the statement as it is, which lets callers pass a whole
// expression such as "Nome || '/' || Sesso".
QString TestModificaFedeli::stored(const char *column, qint64 person) const
{
    return m_fixture->value(QStringLiteral("select %1 from Fedeli where Id = %2").arg(QLatin1String(column)).arg(person));
}

void TestModificaFedeli::editorAsTheUserSeesIt()
{
    // The global editor is examined without being opened, so this test needs no script and no
    // person.
    TfrmModificaFedeli &editor = *frmModificaFedeli;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Fedeli"));
    QCOMPARE(editor.property("helpContext").toInt(), 2200);
    QStringList tabs;
    for (int k = 0; k < editor.pages()->count(); ++k) {
        tabs.append(editor.pages()->tabText(k));
        QVERIFY(!editor.pages()->tabIcon(k).isNull());
    }
    QCOMPARE(tabs, (QStringList{"   Fedele   ", "   Battesimo    ", "   Comunione   ", "   Cresima   ", "   Matrimonio   ",
                                "   Morte   "}));
    QStringList labels;
    for (const char *name : {"DBEditCognome", "DBEditNome", "DBLookupLuogoNascita", "DBEditDataNascita", "DBLookupCategoria",
                             "DBComboSesso", "DBEditMaternita", "DBEditPaternita", "DBEditTelefono", "DBEditCellulare",
                             "DBEditEMail", "DBEditCodFiscale", "DBLookupComuneResidenza", "DBEditParrocchia",
                             "DBEditIndirizzo", "DBEditCap", "DBLookupStatoCivile", "DBLookupProfessione", "DBEditNote",
                             "DBEditDataInserimento", "ColorBox1"}) {
        QLabel *label = labelOf(editor, QLatin1String(name));
        // Checked one at a time so that a control without a label is named in the failure, and so
        // that label->text() below never follows a null pointer.
        QVERIFY2(label, name);
        labels.append(label->text());
    }
    // The captions stand in the order of the control names above, 21 of each; a control added to
    // one list needs its caption at the same place in the other.
    QCOMPARE(labels, (QStringList{"Cognome", "Nome", "Com. Nascita", "Data Nascita", "Categoria", "Sesso", "Maternità",
                                  "Paternità", "Telefono", "Cellulare", "Email", "Cod. Fiscale", "Com. Reside.", "Parrocchia",
                                  "Indirizzo", "Cap", "Stato civile", "Professione", "Note", "Data Registrazione",
                                  "Colore visualizzazione"}));
    QCOMPARE(editor.DBCheckAnnullato->text(), QStringLiteral("Annullato"));
    QCOMPARE(editor.DBComboSesso->count(), 2);
    // Joining the two items checks their order as well as their text: M first, then F.
    QCOMPARE(editor.DBComboSesso->itemText(0) + editor.DBComboSesso->itemText(1), QStringLiteral("MF"));
    QVERIFY(controlOf<DataEdit>(editor, QStringLiteral("DBEditDataInserimento"))->isReadOnly());
    QCOMPARE(editor.ColorBox1->count(), 16);
    QCOMPARE(controlOf<QToolButton>(editor, QStringLiteral("btnDichiarazionePadrino"))->text(),
             QStringLiteral("Dichiarazione Padrino/Madr."));
    QCOMPARE(controlOf<QToolButton>(editor, QStringLiteral("btnIdoneita"))->text(), QStringLiteral("Idoneità"));
    for (const char *button : {"spdNuovoComuneNascita", "spdApriComuneNascita", "spdNuovoCategoria", "spdApriCategoria",
                               "spdNuovoComuneResidenza", "spdApriComuneResidenza", "spdParrocchia", "spdCercaCap",
                               "spdNuovoStatoCivile", "spdApriStatoCivile", "spdNuovoProfessione", "spdApriProfessione"})
        QVERIFY2(controlOf<QToolButton>(editor, QLatin1String(button)), button);
    // The window is not shown here, so isVisible() would be false for any button. isVisibleTo()
    // asks whether the button would appear if the editor were shown.
    QVERIFY(!editor.spdSalva->isVisibleTo(&editor));
}

void TestModificaFedeli::displayedName_data()
{
    QTest::addColumn<QString>("fiscalCode");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the birth date") << "" << "01/02/1950" << "Rossi Maria - 01/02/1950";
    QTest::newRow("the fiscal code before the date") << "RSSMRA50B41L219J" << "01/02/1950" << "Rossi Maria - RSSMRA50B41L219J";
    // "1/2/1950" has eight characters, two short of the ten of dd/mm/yyyy, so the name is shown
    // without any date rather than with this one.
    QTest::newRow("a date shorter than ten characters") << "" << "1/2/1950" << "Rossi Maria";
    QTest::newRow("neither") << "" << "" << "Rossi Maria";
}

// Checks the rule twice with the same rows: first by calling the function with plain values, then
// by typing the values in the window and reading what the save stored.
void TestModificaFedeli::displayedName()
{
    QFETCH(QString, fiscalCode);
    QFETCH(QString, birthDate);
    QFETCH(QString, shown);
    QCOMPARE(Fedeli::nominativoVisualizzato(QStringLiteral("Rossi"), QStringLiteral("Maria"), fiscalCode, birthDate), shown);

    // Through the window: the name touched, the other boxes as given.
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        retype(editor.DBEditCodFiscale, fiscalCode);
        retype(editor.DBEditDataNascita, birthDate);
        // The name is retyped though it stays "Maria": touching this box is what raises
        // nominativoModificato(), and without the flag the save would keep the old displayed name.
        // The fiscal code typed above does not raise it.
        retype(editor.DBEditNome, QStringLiteral("Maria"));
        QVERIFY(editor.nominativoModificato());
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("NominativoVisualizzato", F::rossi), shown);
    // The flag has to be down again after the save, because the same editor object serves the next
    // person and would otherwise rebuild a name nobody touched.
    QVERIFY(!frmModificaFedeli->nominativoModificato());
    // The spouses are chosen by that name: TableConiugi shows it already.
    QVERIFY(m_fixture->db().TableConiugi->locate(QStringLiteral("Id"), F::rossi));
    QCOMPARE(m_fixture->db().TableConiugi->fieldByName(QStringLiteral("NominativoVisualizzato"))->asString(), shown);
}

// The counterpart of displayedName(). With the code stored, a rebuilt name would read "Rossi Maria
// - RSSMRA50B41L219J"; the stored one still ends in the birth date, which shows that changing the
// code alone does not rebuild it.
void TestModificaFedeli::displayedNameRebuiltOnlyWhenTheNameIsTouched()
{
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        retype(editor.DBEditCodFiscale, QStringLiteral("RSSMRA50B41L219J"));
        QVERIFY(editor.changed());
        QVERIFY(!editor.nominativoModificato());
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("CodFiscale", F::rossi), QStringLiteral("RSSMRA50B41L219J"));
    QCOMPARE(stored("NominativoVisualizzato", F::rossi), QStringLiteral("Rossi Maria - 01/02/1950"));
}

void TestModificaFedeli::requiredChecksInOrder()
{
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        retype(editor.DBEditNome, QString());
        editor.DBComboSesso->setFocus();
        // The Delete key takes the choice out of the combo, leaving it with no item and an empty
        // text.
        QTest::keyClick(editor.DBComboSesso, Qt::Key_Delete);
        QVERIFY(editor.DBComboSesso->text().isEmpty());
        // The name before the sex, even with both missing; the window stays.
        m_platform.messages().answer(QStringLiteral("Attenzione manca il Nome del Fedele!"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        // Pending events run before the focus is read, so a focus change that is still queued at
        // the end of the press is counted.
        QCoreApplication::processEvents();
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.pages()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), editor.DBEditNome);

        QTest::keyClicks(editor.DBEditNome, QStringLiteral("Paolo"));
        // With the name filled in, the next check in the order speaks: each press of "Indietro"
        // reports one missing value, not a list of them.
        m_platform.messages().answer(QStringLiteral("Attenzione manca il Sesso del Fedele!"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), editor.DBComboSesso);

        // A name of blanks passes; with the sex chosen the record is saved.
        retype(editor.DBEditNome, QStringLiteral("  "));
        choose(editor.DBComboSesso, QStringLiteral("M"));
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(stored("Nome || '/' || Sesso", F::verdi), QStringLiteral("  /M"));
    // Three blanks follow the surname: the one that joins surname and name, and the two typed as
    // the name. Nothing is trimmed on the way to the archive.
    QCOMPARE(stored("NominativoVisualizzato", F::verdi), QStringLiteral("Verdi   "));
}

void TestModificaFedeli::pageChangeChecksAndSaves()
{
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        editor.DBComboSesso->setFocus();
        // Backspace empties the combo just as Delete does in the other tests.
        QTest::keyClick(editor.DBComboSesso, Qt::Key_Backspace);
        m_platform.messages().answer(QStringLiteral("Attenzione manca il Sesso del Fedele!"), QMessageBox::Ok);
        editor.pages()->setCurrentIndex(1); // "   Battesimo    "
        // A refused save puts the pages back where they were, and the record stays marked as
        // changed, so the user still has something to correct and save.
        QCOMPARE(editor.pages()->currentIndex(), 0);
        QVERIFY(editor.changed());

        choose(editor.DBComboSesso, QStringLiteral("M"));
        retype(controlOf<DataEdit>(editor, QStringLiteral("DBEditTelefono")), QStringLiteral("02 77"));
        // From page 0 straight to page 4: the save hangs on leaving a page, not on which page
        // comes next.
        editor.pages()->setCurrentIndex(4);
        QCOMPARE(editor.pages()->currentIndex(), 4);
        QVERIFY(!editor.changed());
        // Read while the window is still open, so it is the page change that wrote the telephone
        // number and not "Indietro".
        QCOMPARE(stored("Telefono", F::verdi), QStringLiteral("02 77"));
        press(editor, "spdIndietro");
    });
}

// A page change saves the record but leaves the colour out, and coming back resets the box to the
// stored value. "Blu" is therefore lost on the way through page 2, and "Nero", chosen afterwards,
// is the colour that "Indietro" writes.
void TestModificaFedeli::colourWrittenOnlyByIndietro()
{
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        QCOMPARE(editor.ColorBox1->selected(), WindowsColour::white);
        editor.ColorBox1->setCurrentIndex(editor.ColorBox1->findText(QStringLiteral("Blu")));
        Q_EMIT editor.ColorBox1->activated(editor.ColorBox1->currentIndex());
        QVERIFY(editor.changed());
        // Another page and back: the box shows the stored colour again.
        editor.pages()->setCurrentIndex(2);
        editor.pages()->setCurrentIndex(0);
        QCOMPARE(editor.ColorBox1->selected(), WindowsColour::white);
        editor.ColorBox1->setCurrentIndex(editor.ColorBox1->findText(QStringLiteral("Nero")));
        Q_EMIT editor.ColorBox1->activated(editor.ColorBox1->currentIndex());
        // Still the stored white, 16777215 or 255 in each of the three colour bytes, although
        // "Nero" is already chosen in the box.
        QCOMPARE(stored("NumeroColore", F::rossi), QStringLiteral("16777215"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("NumeroColore", F::rossi), QStringLiteral("0"));
    // The list shows her in her category's red, on her row.
    Dataset *list = m_fixture->db().TableCercaFedeli;
    // The list still stands on the edited person after the window has closed, so the row can be
    // read without locating it again.
    QCOMPARE(list->fieldByName(QStringLiteral("Id"))->asInteger(), F::rossi);
    // With 0, black, as the person's own colour, the row takes the category's. A Windows colour
    // keeps red in its lowest byte, so 255 is pure red.
    QCOMPARE(TfrmGrigliaFedeli::rowColour(0, list->fieldByName(QStringLiteral("ColoreCategoria"))->asInteger()), qint64(255));
}

void TestModificaFedeli::categoryCopiesItsColour()
{
    edit(F::damico, [&](TfrmModificaFedeli &editor) {
        // The colour is read from the editor's dataset, since the copy is made as soon as a
        // category is chosen, well before anything is saved.
        Dataset *person = m_fixture->db().TableFedeli;
        choose(editor.DBLookupCategoria, QStringLiteral("Catechisti"));
        QVERIFY(editor.changed());
        QCOMPARE(person->fieldByName(QStringLiteral("ColoreCategoria"))->asInteger(), qint64(255));
        // A second choice has to replace the first colour: 255 gives way to 32768.
        choose(editor.DBLookupCategoria, QStringLiteral("Coro"));
        QCOMPARE(person->fieldByName(QStringLiteral("ColoreCategoria"))->asInteger(), qint64(32768));
        editor.DBLookupCategoria->setFocus();
        // Clearing the category must clear the copied colour too; otherwise the person would keep
        // the colour of a category they no longer belong to.
        QTest::keyClick(editor.DBLookupCategoria, Qt::Key_Delete);
        QVERIFY(person->fieldByName(QStringLiteral("Categoria_ID"))->isNull());
        QVERIFY(person->fieldByName(QStringLiteral("ColoreCategoria"))->isNull());
        choose(editor.DBLookupCategoria, QStringLiteral("Coro"));
        press(editor, "spdIndietro");
    });
    // Key and colour are read together, so the pair in the archive has to belong to the same
    // category: 2 with 32768.
    QCOMPARE(stored("Categoria_id || '/' || ColoreCategoria", F::damico), QStringLiteral("2/32768"));
}

void TestModificaFedeli::duplicateWarning()
{
    // A second Luca D'Amico, born in Turin on the same day.
    m_fixture->archive().execute(QStringLiteral("insert into Fedeli (Id, Cognome, Nome, Sesso, NominativoVisualizzato, "
                                                "LuogoNascita_id, DataNascita) values (6, 'D''Amico', 'Luca', 'M', "
                                                "'D''Amico Luca', 268, '1980-05-03 00:00:00')"));
    // The row was added behind the open dataset's back, so the list is read again before the
    // editor is opened from it.
    m_fixture->db().TableCercaFedeli->requery();
    edit(F::damico, [&](TfrmModificaFedeli &editor) {
        // The count in the text is that of the others: two rows match, the one being edited is
        // left out, and 1 remains.
        m_platform.messages().answer(QStringLiteral("Attenzione il Fedele che si sta cercando di Salvare  è già presente in "
                                                    "altri 1 Records. Prego andare nella Griglia dei Fedeli e Cancellarlo !"),
                                     QMessageBox::Ok);
        // The check runs when the birth date box loses the focus, so the test enters the box and
        // moves on to another without typing anything.
        editor.DBEditDataNascita->setFocus();
        editor.DBEditCap->setFocus();
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption,
                 QStringLiteral("Attenzione si sta cercando di salvare un Fedele già presente in archivio"));
        // Another date: nobody else; the warning blocks nothing either way.
        retype(editor.DBEditDataNascita, QStringLiteral("04/05/1980"));
        editor.DBEditCap->setFocus();
        press(editor, "spdIndietro");
    });
    // Still one message after the second date and the save: 4 May matches nobody, and leaving the
    // window does not repeat the earlier warning.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QCOMPARE(stored("DataNascita", F::damico), QStringLiteral("1980-05-04 00:00:00"));
}

void TestModificaFedeli::calcolaFillsTheBox_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("code");

    // RSS and MRA come from the surname and the name, 50 is the year and B February. The day is 41
    // because a woman's has 40 added to it, 1 + 40; L219 is Turin and J the check character.
    QTest::newRow("a woman born in Turin") << F::rossi << "RSSMRA50B41L219J";
    // The apostrophe is passed over, so D'Amico gives DMC. Luca has just two consonants and fills
    // up with a vowel, LCU; a man's day stays as it is, 03.
    QTest::newRow("an apostrophe in the surname") << F::damico << "DMCLCU80E03L219D";
}

void TestModificaFedeli::calcolaFillsTheBox()
{
    QFETCH(qint64, person);
    QFETCH(QString, code);
    edit(person, [&](TfrmModificaFedeli &editor) {
        auto *calcola = controlOf<QToolButton>(editor, QStringLiteral("spdCalcolaCodFiscale"));
        QVERIFY(calcola);
        QCOMPARE(calcola->text(), QStringLiteral("Calcola"));
        // The record starts unchanged, so the flag found after the press can come from nothing but
        // the button.
        QVERIFY(!editor.changed());
        press(editor, "spdCalcolaCodFiscale");
        QCOMPARE(editor.DBEditCodFiscale->text(), code);
        // Changed as typing the code would: the displayed name stays.
        QVERIFY(editor.changed());
        QVERIFY(!editor.nominativoModificato());
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(stored("CodFiscale", person), code);
    // No message during the whole visit: the box was empty, so there was nothing to ask about
    // replacing, and the code just calculated passes the check made at the save.
    QVERIFY(m_platform.messages().log().isEmpty());
}

// Rows with one thing missing expect "manca" and a reason in brackets, those with several expect
// "mancano" and a plain list. The order of the list is fixed by the expected text: surname, name,
// sex, birth date, birthplace.
void TestModificaFedeli::calcolaSaysWhatIsMissing_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("archive"); // a statement run first
    QTest::addColumn<bool>("clearNames"); // surname, name and sex emptied
    QTest::addColumn<QString>("birthDate"); // typed when given
    QTest::addColumn<QString>("message");

    QTest::newRow("birth date and birthplace")
        << F::bianchi << "" << false << ""
        << "Per calcolare il codice fiscale mancano: data di nascita, luogo di nascita.";
    QTest::newRow("all five, in order")
        << F::bianchi << "" << true << ""
        << "Per calcolare il codice fiscale mancano: cognome, nome, sesso, data di nascita, luogo di nascita.";
    // The person does have a birthplace here; what is taken away is the code of the municipality,
    // without which its part of the fiscal code cannot be built.
    QTest::newRow("a birthplace without its cadastral code")
        << F::rossi << "update Comuni set CODICE_F = NULL where ID = 268" << false << ""
        << "Per calcolare il codice fiscale manca: luogo di nascita (Torino non ha il Codice Belfiore).";
    QTest::newRow("a birth date that is no date")
        << F::rossi << "" << false << "31/02/1950"
        << "Per calcolare il codice fiscale manca: data di nascita («31/02/1950» non è una data).";
}

void TestModificaFedeli::calcolaSaysWhatIsMissing()
{
    QFETCH(qint64, person);
    QFETCH(QString, archive);
    QFETCH(bool, clearNames);
    QFETCH(QString, birthDate);
    QFETCH(QString, message);
    if (!archive.isEmpty())
        m_fixture->archive().execute(archive);
    edit(person, [&](TfrmModificaFedeli &editor) {
        if (clearNames) {
            retype(editor.DBEditCognome, QString());
            retype(editor.DBEditNome, QString());
            editor.DBComboSesso->setFocus();
            QTest::keyClick(editor.DBComboSesso, Qt::Key_Delete);
        }
        if (!birthDate.isEmpty())
            retype(editor.DBEditDataNascita, birthDate);
        // Taken just before the press because it differs by row: true where the test has typed or
        // cleared something, false elsewhere. A calculation that gives no code must leave the flag
        // as it found it.
        const bool changedBefore = editor.changed();
        m_platform.messages().answer(message, QMessageBox::Ok);
        press(editor, "spdCalcolaCodFiscale");
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di avviso"));
        QVERIFY(editor.DBEditCodFiscale->text().isEmpty());
        QCOMPARE(editor.changed(), changedBefore);
        // What was typed is dropped, so that the window can be left.
        editor.query()->cancel();
        editor.setChanged(false);
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    // The one message is the button's own, so leaving the window raised no further warning.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QCOMPARE(stored("CodFiscale", person), QString());
}

// The save's question about the code 'code', whose fault is 'fault'.
static QString fiscalCodeWarning(const QString &fault, const QString &code)
{
    // arg() binds to the second literal alone, so the code goes into the question and the fault is
    // put before it untouched.
    return fault + QStringLiteral("\nSalvare comunque il codice fiscale %1 così com'è?").arg(code);
}

void TestModificaFedeli::fiscalCodeCheckedAtSave_data()
{
    // Rossi Maria, a woman born in Turin on 1 February 1950: RSSMRA50B41L219J.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fault"); // empty: no warning

    QTest::newRow("agrees") << "RSSMRA50B41L219J" << "";
    // The same code with its last digit replaced by a letter, 9 by V, the standard way of telling
    // apart two persons who would share a code. The check character is worked out from the
    // characters as they stand, so it becomes Y.
    QTest::newRow("homonymy letters") << "RSSMRA50B41L21VY" << "";
    QTest::newRow("small letters") << "rssmra50b41l219j" << "";
    // Day 42 means the 2nd for a woman, against a birth date on the 1st. The check character O
    // fits this altered code, so the date is the sole fault.
    QTest::newRow("another birth date") << "RSSMRA50B42L219O"
                                        << "Attenzione il codice fiscale non corrisponde alla data di nascita.";
    // BNC does not come from Rossi, and day 01 without the added 40 is a man's. The day itself
    // agrees, so the birth date is not blamed.
    QTest::newRow("another surname and sex") << "BNCMRA50B01L219L"
                                             << "Attenzione il codice fiscale non corrisponde al cognome e al sesso.";
    QTest::newRow("another birthplace") << "RSSMRA50B41H501R"
                                        << "Attenzione il codice fiscale non corrisponde al luogo di nascita.";
    QTest::newRow("a wrong check character")
        << "RSSMRA50B41L219X" << "Attenzione il carattere di controllo del codice fiscale è sbagliato: dovrebbe essere J.";
    // The same altered day as above, but with the J of the right code. The message names O, the
    // character that fits the code as typed, not the one that fits the person.
    QTest::newRow("another birth date and a wrong check character")
        << "RSSMRA50B42L219J"
        << "Attenzione il codice fiscale non corrisponde alla data di nascita e ha il carattere di controllo sbagliato: "
           "dovrebbe essere O.";
    // Eight characters cannot be split into the parts of a code, so the message describes the
    // expected form and compares nothing with the person.
    QTest::newRow("not a fiscal code") << "RSSMRA50"
                                       << "Attenzione il codice fiscale non ha la forma giusta: sedici caratteri, cioè sei "
                                          "lettere, due cifre, una lettera, due cifre, una lettera, tre cifre e una lettera.";
}

// Each row answers Yes, so the code has to be stored whatever its fault; what differs is whether
// the question is asked at all. The answer is scripted just for rows with a fault, since an unused
// one would be left pending and fail cleanup().
void TestModificaFedeli::fiscalCodeCheckedAtSave()
{
    QFETCH(QString, code);
    QFETCH(QString, fault);
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        retype(editor.DBEditCodFiscale, code);
        if (!fault.isEmpty())
            m_platform.messages().answer(fiscalCodeWarning(fault, code), QMessageBox::Yes);
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    // Kept as typed.
    QCOMPARE(stored("CodFiscale", F::rossi), code);
    QCOMPARE(m_platform.messages().log().size(), fault.isEmpty() ? 0 : 1);
    if (!fault.isEmpty()) {
        const Message asked = m_platform.messages().log().last();
        QCOMPARE(asked.caption, QStringLiteral("Messaggio di avviso"));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        // No is the default, so pressing Enter without reading does not store a doubtful code.
        QCOMPARE(asked.defaultButton, QMessageBox::No);
    }
}

// Walks through the ways of saving in one visit: "Indietro", a page change and a print. Each has
// to ask again, since a No settles nothing, and each No must leave the archive without the code.
// The same warning is therefore scripted three times, once for each question.
void TestModificaFedeli::noAtTheFiscalCodeWarningGoesBackToTheBox()
{
    const QString wrong = QStringLiteral("RSSMRA50B42L219O");
    const QString warning =
        fiscalCodeWarning(QStringLiteral("Attenzione il codice fiscale non corrisponde alla data di nascita."), wrong);
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        retype(editor.DBEditCodFiscale, wrong);
        m_platform.messages().answer(warning, QMessageBox::No);
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), editor.DBEditCodFiscale);
        QVERIFY(editor.changed());
        // Nothing was stored, though the typed code is still in the box and the record still
        // counts as changed.
        QCOMPARE(stored("CodFiscale", F::rossi), QString());

        // Moving to another page asks too, and No comes back to the box.
        m_platform.messages().answer(warning, QMessageBox::No);
        editor.pages()->setCurrentIndex(1);
        QCOMPARE(editor.pages()->currentIndex(), 0);
        QCOMPARE(stored("CodFiscale", F::rossi), QString());
        // So does a print, which prints nothing.
        m_platform.messages().answer(warning, QMessageBox::No);
        press(editor, "btnIdoneita");
        // An empty TempStampa shows that the print stopped before it prepared its report.
        QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from TempStampa")), QStringLiteral("0"));

        // "Calcola" replaces the code only when the user agrees.
        const QString replace = QStringLiteral("Sostituire il codice fiscale %1 con quello calcolato, RSSMRA50B41L219J?").arg(wrong);
        // The question names both codes, the typed one and the calculated one. After No the box
        // keeps the typed code, so the second press starts from the same state and asks again.
        m_platform.messages().answer(replace, QMessageBox::No);
        press(editor, "spdCalcolaCodFiscale");
        QCOMPARE(editor.DBEditCodFiscale->text(), wrong);
        m_platform.messages().answer(replace, QMessageBox::Yes);
        press(editor, "spdCalcolaCodFiscale");
        QCOMPARE(editor.DBEditCodFiscale->text(), QStringLiteral("RSSMRA50B41L219J"));
        // No answer is scripted for this press: the calculated code agrees with the person, so the
        // save has nothing to ask.
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(stored("CodFiscale", F::rossi), QStringLiteral("RSSMRA50B41L219J"));
}

// The number of streets decides the way: exactly one gives its postcode without a window, none or
// several open the finder. An empty postcode in the last column means that the finder is left
// without a choice.
void TestModificaFedeli::postcode_data()
{
    // Streets of the test's own, by municipality.
    QTest::addColumn<QString>("municipality");
    QTest::addColumn<int>("streets");
    QTest::addColumn<bool>("finder");
    QTest::addColumn<QString>("cap");

    QTest::newRow("one street: its postcode at once") << "Torino" << 1 << false << "10121";
    QTest::newRow("several: the finder, a street chosen") << "Torino" << 3 << true << "10122";
    QTest::newRow("none: the finder, empty") << "Torino" << 0 << true << "";
    QTest::newRow("an apostrophe in the name") << "Aci Sant'Antonio" << 2 << true << "95026";
}

void TestModificaFedeli::postcode()
{
    QFETCH(QString, municipality);
    QFETCH(int, streets);
    QFETCH(bool, finder);
    QFETCH(QString, cap);
    Tform_DB &db = m_fixture->db();
    // The name goes into a quoted SQL string, so its apostrophes are doubled: Aci Sant'Antonio
    // becomes Aci Sant''Antonio.
    const QString id = m_fixture->value(QStringLiteral("select Id from Comuni where Comune = '%1'").arg(RaddoppiaApici(municipality)));
    // The municipality's own streets are removed first, so that the number of rows inserted below
    // is the number the button finds.
    m_fixture->archive().execute(QStringLiteral("delete from Indirizzi where Comune_ID = ") + id);
    // Torino's streets get a postcode each, counting from 10121: three of them have 10121, 10122
    // and 10123. The other municipality gives all its streets the same one.
    for (int k = 0; k < streets; ++k)
        m_fixture->archive().execute(
            QStringLiteral("insert into Indirizzi (Comune_ID, Cap, Indirizzo, Frazione) values (%1, '%2', 'Via %3', '')")
                .arg(id, municipality == QLatin1String("Torino") ? QString::number(10121 + k) : QStringLiteral("95026"))
                .arg(k));
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        choose(editor.DBLookupComuneResidenza, municipality);
        // Choosing the municipality has marked the record as changed. The flag is lowered so that
        // the check after the button tells whether the postcode changed it.
        editor.setChanged(false);
        if (finder)
            m_platform.messages().window(QStringLiteral("frmTrovaCap"), [&](QDialog &window) {
                // The finder lists the streets of the chosen municipality alone, as many as were
                // inserted for it.
                QCOMPARE(db.TableIndirizzi->recordCount(), streets);
                if (streets == 0) {
                    press(window, "spdIndietro");
                    return;
                }
                // The cursor is sent to the last row before the wanted one is located, so the
                // double click takes a row the test has moved to and not the one the finder opened
                // on. With three streets, 10122 is the second inserted.
                db.TableIndirizzi->moveTo(streets - 1);
                QVERIFY(db.TableIndirizzi->locate(QStringLiteral("Cap"), cap));
                Q_EMIT frmTrovaCap->DBGrid1->dblClick();
            });
        press(editor, "spdCercaCap");
        QCOMPARE(editor.DBEditCap->text(), cap);
        // A finder left without a choice changes nothing, so the flag rises just in the rows that
        // expect a postcode.
        QCOMPARE(editor.changed(), !cap.isEmpty());
        press(editor, "spdIndietro");
    });
    // The person's editor is always one of the windows; the finder makes the second.
    QCOMPARE(m_platform.messages().windows().size(), finder ? 2 : 1);
    QCOMPARE(stored("Cap", F::verdi), cap.isEmpty() ? QStringLiteral("") : cap);
}

// Without a municipality of residence there are no streets to search, so the button opens no
// finder: it gives a message and moves the focus to the lookup that has to be filled in first.
void TestModificaFedeli::postcodeWithoutMunicipality()
{
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        m_platform.messages().answer(QStringLiteral("Prima devi selezionare il Comune di residenza !"), QMessageBox::Ok);
        press(editor, "spdCercaCap");
        QCoreApplication::processEvents();
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di avviso"));
        QCOMPARE(QApplication::focusWidget(), editor.DBLookupComuneResidenza);
        press(editor, "spdIndietro");
    });
}

// The button fills in the parish name held by the archive and has to mark the record as changed,
// because without the flag "Indietro" would not store it.
void TestModificaFedeli::thisParishName()
{
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        press(editor, "spdParrocchia");
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored("Parrocchia", F::verdi), QStringLiteral("Parrocchia di San Martino"));
}

void TestModificaFedeli::prints_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("report");
    QTest::newRow("godparent") << "btnDichiarazionePadrino" << "DichiarazionePadrino.rpt";
    QTest::newRow("fitness") << "btnIdoneita" << "CertificatoIdoneita.rpt";
}

// One visit covers both outcomes. The first press finds a valid pending change, stores it and
// starts the print; the second finds the surname missing and must start nothing, so the number of
// starts stays at 1.
void TestModificaFedeli::prints()
{
    QFETCH(QString, button);
    QFETCH(QString, report);
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        // A changed record is saved first.
        retype(controlOf<DataEdit>(editor, QStringLiteral("DBEditTelefono")), QStringLiteral("011 99"));
        // The temporary byte array lives until the end of the statement, long enough for press()
        // to use the pointer into it.
        press(editor, button.toLatin1().constData());
        QVERIFY(!editor.changed());
        QCOMPARE(stored("Telefono", F::rossi), QStringLiteral("011 99"));
        QCOMPARE(m_fixture->value("select NomeReport from TempStampa"), Platform::programFolder() + report);
        QCOMPARE(m_platform.launcher().starts().size(), 1);

        // A record the checks refuse is not printed.
        retype(editor.DBEditCognome, QString());
        m_platform.messages().answer(QStringLiteral("Attenzione manca il Cognome del Fedele!"), QMessageBox::Ok);
        press(editor, button.toLatin1().constData());
        QCOMPARE(m_platform.launcher().starts().size(), 1);
        // The surname is typed back because "Indietro" makes the same check and would keep the
        // window open without it.
        retype(editor.DBEditCognome, QStringLiteral("Rossi"));
        press(editor, "spdIndietro");
    });
}

// Like editorAsTheUserSeesIt(), this reads the global editor without opening it, here for the
// register pages.
void TestModificaFedeli::registerPagesAsTheUserSeesThem()
{
    TfrmModificaFedeli &editor = *frmModificaFedeli;
    auto labels = [&](const QStringList &controls) {
        QStringList shown;
        for (const QString &name : controls) {
            QLabel *label = labelOf(editor, name);
            // A control without a label adds its own name in angle brackets, so the comparison
            // below fails at that position and shows which one it was. The buttons further down
            // are handled the same way.
            shown.append(label ? label->text() : QStringLiteral("<%1>").arg(name));
        }
        return shown;
    };
    QCOMPARE(labels({"DBEditBatt_DataBattesimo", "DBEditBatt_Vol", "DBEditBatt_Num", "DBEditBatt_Pag", "DBLookupBatt_Luogo_id",
                     "DBEditBatt_Parrocchia", "DBLookupBatt_Diocesi_Id", "DBEditBatt_Madrina", "DBEditBatt_Padrino",
                     "DBEditBatt_Parroco", "DBEditBatt_Note"}),
             (QStringList{"Data Battesimo", "Volume", "Numero", "Pagina", "Luogo", "Parrocchia", "Diocesi", "Madrina", "Padrino",
                          "Parroco", "Note"}));
    QCOMPARE(labels({"DBEditComun_Data", "DBEditComun_Parroco", "DBEditComun_Note"}),
             (QStringList{"Data Comunione", "Parroco", "Note"}));
    QCOMPARE(labels({"DBEditCresima_Data", "DBLookupCresima_Diocesi_Id", "DBEditCresima_PadrinoMadrina",
                     "DBEditCresima_PadrinoMadrinaPaternita", "DBEditCresima_Vescovo"}),
             (QStringList{"Data Cresima", "Diocesi", "Madrina / Padrino", "Paternità (M/P)", "Vescovo"}));
    QCOMPARE(labels({"DBEditMorte_DataOra", "DBEditMorte_Vol", "DBEditMorte_Num", "DBEditMorte_Pag", "DBLookupMorte_Luogo_id",
                     "DBEditMorte_Sepoltura", "DBEditMorte_Eta", "DBEditMorte_Note"}),
             (QStringList{"Data e Ora Morte", "Volume", "Numero", "Pagina", "Luogo", "Sepoltura", "Età", "Note"}));
    QStringList buttons;
    for (const char *name : {"spdOggiBattesimo", "spdOggiComunione", "spdOggiCresima", "spdAdessoMorte", "btnCertificatoBattesimo",
                             "btnCresimaNormale", "btnCresimaUsoMatrimonio", "btnCertificatoMorte"}) {
        auto *button = controlOf<QToolButton>(editor, QLatin1String(name));
        buttons.append(button ? button->text() : QStringLiteral("<%1>").arg(QLatin1String(name)));
    }
    QCOMPARE(buttons, (QStringList{"oggi", "oggi", "oggi", "adesso", "Certificato Normale", "Normale", "mod. III Uso Matrimonio",
                                   "mod. IV certificato di morte"}));
}

void TestModificaFedeli::todayAndNow()
{
    // A fixed clock makes the expected values exact. The seconds are not zero, so a time cut to
    // the minute would be noticed.
    m_platform.clock().setNow(QDateTime(QDate(2026, 12, 18), QTime(16, 45, 30)));
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(1);
        press(editor, "spdOggiBattesimo");
        QVERIFY(editor.changed());
        QCOMPARE(controlOf<DataEdit>(editor, QStringLiteral("DBEditBatt_DataBattesimo"))->text(), QStringLiteral("18/12/2026"));
        editor.pages()->setCurrentIndex(5);
        press(editor, "spdAdessoMorte");
        press(editor, "spdParrocchiaCresima");
        press(editor, "spdIndietro");
    });
    // "Oggi" stores the date with the time at midnight, while "adesso" keeps 16:45:30. Joining the
    // three columns needs all of them filled, because in SQL a null among them would make the
    // whole result null.
    QCOMPARE(stored("Batt_DataBattesimo || '/' || Morte_DataOra || '/' || Cresima_Parrocchia", F::verdi),
             QStringLiteral("2026-12-18 00:00:00/2026-12-18 16:45:30/Parrocchia di San Martino"));
}

// In the first column 0 stands for a priest and -1 for a bishop. The last column is the stored
// name, a slash, and the bishop's key, which stays empty for the baptism and communion rows.
void TestModificaFedeli::ministerPickers_data()
{
    QTest::addColumn<QString>("clergy"); // the rows of Clero, name:bishop
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen"); // the member the finder is left on; empty: "Indietro"
    QTest::addColumn<QString>("stored");

    QTest::newRow("one priest: at once") << "don Mario:0" << "spdScegliCleroBattesimo" << "" << "don Mario/";
    QTest::newRow("several: the finder") << "don Mario:0,don Luca:0" << "spdScegliCleroComunione" << "don Luca" << "don Luca/";
    QTest::newRow("the finder left: unchanged") << "don Mario:0,don Luca:0" << "spdScegliCleroBattesimo" << "" << "/";
    // Two members, but the confirmation button looks at bishops, and there is one. Keys are given
    // from 901 in the order of the list, so mons. Carlo, the second, has 902.
    QTest::newRow("one bishop among priests: at once, with his key")
        << "don Mario:0,mons. Carlo:-1" << "spdScegliCleroCresima" << "" << "mons. Carlo/902";
    QTest::newRow("no clergy: the finder opens empty") << "" << "spdScegliCleroBattesimo" << "" << "/";
}

void TestModificaFedeli::ministerPickers()
{
    QFETCH(QString, clergy);
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    m_fixture->archive().execute(QStringLiteral("delete from Clero"));
    // The keys are set by the test, so that a row can expect a fixed one.
    int id = 901;
    for (const QString &member : clergy.split(u',', Qt::SkipEmptyParts))
        m_fixture->archive().execute(QStringLiteral("insert into Clero (Id, Nominativo, Vescovo) values (%1, '%2', %3)")
                                         .arg(id++)
                                         .arg(member.section(u':', 0, 0), member.section(u':', 1)));
    // Whether the finder should open: with no clergy, or with at least one comma, that is two
    // members or more. The confirmation row is excepted because its two members include a single
    // bishop; a row with several bishops would need this rule extended.
    const bool finder = clergy.isEmpty() || (clergy.count(u',') >= 1 && !button.endsWith(QLatin1String("Cresima")));
    const char *column = button.endsWith(QLatin1String("Battesimo")) ? "Batt_Parroco"
                         : button.endsWith(QLatin1String("Comunione")) ? "Comun_Parroco" : "Cresima_Vescovo";
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        editor.setChanged(false);
        if (finder)
            m_platform.messages().window(QStringLiteral("frmTrovaClero"), [&](QDialog &window) {
                if (chosen.isEmpty()) {
                    press(window, "spdIndietro");
                    return;
                }
                QVERIFY(m_fixture->db().TableCercaClero->locate(QStringLiteral("Nominativo"), chosen));
                window.findChild<DataGrid *>(QStringLiteral("DBGrid1"))->dblClick();
            });
        press(editor, button.toLatin1().constData());
        // Holds for each row, also when the finder was left with "Indietro" and the name stays
        // empty: pressing the button marks the record as changed either way.
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    // The local variable stored hides the member function, hence this->. Each part goes through
    // ifnull() because joining a null gives null in SQL, and an empty column would otherwise hide
    // the other one.
    QCOMPARE(this->stored(QStringLiteral("ifnull(%1, '') || '/' || ifnull(Cresima_Vescovo_id, '')").arg(QLatin1String(column)).toLatin1(),
                          F::verdi),
             stored);
}

void TestModificaFedeli::addedWithPlusIsChosen_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window"); // the editor the "+" opens, and its box typed into
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("bishop"); // "Vescovo" ticked in the clergy editor
    QTest::addColumn<bool>("kept");   // left with "Indietro", else "Annulla"
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected"); // the query of the value stored; empty: the column as it was

    // The new row gets its key when it is inserted, so the expected value is a query by name, run
    // after the editor has closed.
    const QString diocese = QStringLiteral("select Id from Diocesi where Descrizione = 'Diocesi di Prova'");
    const QString comune = QStringLiteral("select Id from Comuni where Comune = 'Borgo Nuovo'");
    QTest::newRow("baptism diocese") << 1 << "spdNuovoDiocesiBattesimo"
                                     << "frmModificaDiocesi"
                                     << "DBEdit2"
                                     << "Diocesi di Prova" << false << true << "Batt_Diocesi_Id" << diocese;
    QTest::newRow("baptism diocese, Annulla") << 1 << "spdNuovoDiocesiBattesimo"
                                              << "frmModificaDiocesi"
                                              << "DBEdit2"
                                              << "Diocesi di Prova" << false << false << "Batt_Diocesi_Id"
                                              << "";
    QTest::newRow("communion place") << 2 << "spdNuovoComuneComunione"
                                     << "frmModificaComuni"
                                     << "DBEdit1"
                                     << "Borgo Nuovo" << false << true << "Comun_Luogo_id" << comune;
    QTest::newRow("death place") << 5 << "spdNuovoComuneMorte"
                                 << "frmModificaComuni"
                                 << "DBEdit1"
                                 << "Borgo Nuovo" << false << true << "Morte_Luogo_id" << comune;
    // The priest's column holds his name and not a key, so the expected query simply returns the
    // typed text.
    QTest::newRow("baptism priest") << 1 << "spdNuovoCleroBattesimo"
                                    << "frmModificaClero"
                                    << "DBEdit1"
                                    << "don Nuovo Prete" << false << true << "Batt_Parroco"
                                    << "select 'don Nuovo Prete'";
    QTest::newRow("communion priest, Annulla") << 2 << "spdNuovoCleroComunione"
                                               << "frmModificaClero"
                                               << "DBEdit1"
                                               << "don Nuovo Prete" << false << false << "Comun_Parroco"
                                               << "";
    QTest::newRow("confirmation bishop, with his key")
        << 3 << "spdNuovoCleroCresima"
        << "frmModificaClero"
        << "DBEdit1"
        << "mons. Nuovo" << true << true << "Cresima_Vescovo || '/' || Cresima_Vescovo_id"
        << "select Nominativo || '/' || Id from Clero where Nominativo = 'mons. Nuovo'";
    // The clergy editor keeps this member, but he is not ticked as a bishop and so may not be
    // chosen for a confirmation; the empty last column expects the bishop's key as it was.
    QTest::newRow("confirmation: a priest is no bishop") << 3 << "spdNuovoCleroCresima"
                                                         << "frmModificaClero"
                                                         << "DBEdit1"
                                                         << "don Nuovo Prete" << false << true << "Cresima_Vescovo_id"
                                                         << "";
}

// A diocese, municipality or clergy member added with the "+" beside a box of
// a register page is chosen in that box when its editor keeps it.
void TestModificaFedeli::addedWithPlusIsChosen()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, bishop);
    QFETCH(bool, kept);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    // Kept in a named variable because its pointer is used in two separate statements; a temporary
    // would be gone after the first. ifnull() turns a null column into an empty string, so before
    // and after compare alike.
    const QByteArray value = QStringLiteral("ifnull(%1, '')").arg(column).toLatin1();
    const QString before = stored(value.constData(), F::verdi);
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(page);
        // Lowered after the page change and before the "+", so the flag read further down speaks
        // for the "+" alone.
        editor.setChanged(false);
        m_platform.messages().window(window, [&](QDialog &other) {
            activate(other);
            // The "+" opens the other editor on a new record, so the text is typed without
            // clearing the box first.
            QTest::keyClicks(other.findChild<QLineEdit *>(box), typed);
            if (bishop)
                other.findChild<QCheckBox *>(QStringLiteral("DBCheckBox1"))->click();
            press(other, kept ? "spdIndietro" : "spdAnnulla");
        });
        press(editor, button.toLatin1().constData());
        // The person is marked as changed exactly when the new row was chosen: not after
        // "Annulla", and not for a priest where a bishop is needed.
        QCOMPARE(editor.changed(), !expected.isEmpty());
        press(editor, "spdIndietro");
    });
    QCOMPARE(stored(value.constData(), F::verdi), expected.isEmpty() ? before : m_fixture->value(expected));
}

void TestModificaFedeli::certificates_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("report");

    QTest::newRow("baptism") << 1 << "DBEditBatt_Vol" << "btnCertificatoBattesimo" << "CertificatoBattesimo.rpt";
    QTest::newRow("confirmation") << 3 << "DBEditCresima_Vol" << "btnCresimaNormale" << "CertificatoCresima.rpt";
    QTest::newRow("confirmation for a marriage") << 3 << "DBEditCresima_Vol" << "btnCresimaUsoMatrimonio"
                                                 << "CertificatoCresimaUsoMatrimonio.rpt";
    QTest::newRow("death") << 5 << "DBEditMorte_Vol" << "btnCertificatoMorte" << "CertificatoMorte.rpt";
}

void TestModificaFedeli::certificates()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, report);
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(page);
        // What was just typed is stored before it is printed.
        retype(controlOf<DataEdit>(editor, box), QStringLiteral("IV"));
        press(editor, button.toLatin1().constData());
        // The flag is down although "Indietro" has not been pressed yet: the print itself stored
        // the volume.
        QVERIFY(!editor.changed());
        QCOMPARE(m_fixture->value("select NomeReport from TempStampa"), Platform::programFolder() + report);
        press(editor, "spdIndietro");
    });
    // The column's name is the box's without the leading "DBEdit", six characters:
    // "DBEditBatt_Vol" gives "Batt_Vol". A box added to the rows has to follow this naming.
    QCOMPARE(stored(box.mid(6).toLatin1().constData(), F::rossi), QStringLiteral("IV"));
    QCOMPARE(m_platform.launcher().starts().size(), 1);
}

void TestModificaFedeli::marriagesPage()
{
    TfrmModificaFedeli &editor = *frmModificaFedeli;
    QCOMPARE(editor.DBGridMatrimoni->dataSource(), m_fixture->db().SourceFedeliMatrimoniVisualizzazione);
    QStringList columns;
    // Field and title go into one string, so a title standing over the wrong field fails the test
    // as surely as a missing column does.
    for (const DataGrid::Column &c : editor.DBGridMatrimoni->columns())
        columns.append(c.field + u'/' + c.title);
    QCOMPARE(columns, (QStringList{"Matr_Data/Data", "Coniuge1/Coniuge1", "Coniuge2/Coniuge2", "Matr_Parrocchia/Parrocchia"}));
    QCOMPARE(editor.marriagesLayout->key(), QStringLiteral("frmModificaFedeli"));
    QStringList items;
    for (QAction *action : editor.DBGridMatrimoni->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva Griglia", "Elimina Colonna", "Reset Griglia"}));
    QStringList buttons;
    for (PictureButton *button : {editor.spdEliminaMatrimonio, editor.spdAggiungiMatrimonio, editor.spdModificaMatrimonio})
        buttons.append(button->text() + u'/' + button->toolTip());
    // The texts are compared exactly as the buttons carry them, the blank at the end of the first
    // tooltip included.
    QCOMPARE(buttons, (QStringList{"Elimina/Elimina il record corrente ", "Aggiungi/Inserisce un nuovo Record",
                                   "Modifica/Sava le modifiche effettuate"}));
}

void TestModificaFedeli::addMarriage()
{
    m_platform.clock().setNow(QDateTime(QDate(2026, 12, 18), QTime(9, 15)));
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(4);
        m_platform.messages().window(QStringLiteral("frmModificaMatrimonio"), [&](QDialog &window) {
            auto &marriage = static_cast<TfrmModificaMatrimonio &>(window);
            // Stored before the editor opened: this person first, dated today.
            QCOMPARE(m_fixture->value("select Coniuge1_id || '/' || Matr_Data from FedeliMatrimoni order by Id desc limit 1"),
                     QStringLiteral("5/2026-12-18 00:00:00"));
            // A new marriage opens already marked as changed and with "Annulla" on view, unlike
            // one opened from the grid.
            QVERIFY(marriage.changed());
            QVERIFY(marriage.spdAnnulla->isVisible());
            // The side of the person it was opened from is fixed; the other spouse is still to be
            // chosen.
            QVERIFY(!marriage.DBLookupConiuge1->isEnabled());
            QVERIFY(marriage.DBLookupConiuge2->isEnabled());
            press(window, "spdAnnulla");
        });
        press(editor, "spdAggiungiMatrimonio");
        // The marriage editor is a global object used again for other marriages, so the lock and
        // the "Annulla" button must be undone once it closes.
        QVERIFY(frmModificaMatrimonio->DBLookupConiuge1->isEnabled());
        QVERIFY(!frmModificaMatrimonio->spdAnnulla->isVisibleTo(frmModificaMatrimonio));
        press(editor, "spdIndietro");
    });
    // "Annulla" in the marriage editor took the new marriage away again.
    QCOMPARE(m_fixture->column("select Id from FedeliMatrimoni order by Id"), (QStringList{"1", "2"}));
}

void TestModificaFedeli::addMarriageRefusedByTheArchiveOpensNothing()
{
    // The trigger makes the archive refuse any insert into FedeliMatrimoni, so the button meets a
    // failed save without the test touching the program's own code.
    m_fixture->archive().execute(QStringLiteral("create trigger rifiuta before insert on FedeliMatrimoni begin "
                                                "select raise(abort, 'archivio in sola lettura'); end"));
    // The reporter is set for the whole program, not for this editor. It turns a failed store into
    // a message the test can answer, and it is taken away below so that later tests do not inherit
    // it.
    setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(4);
        // Answered without giving a text, which is checked after the visit by its beginning alone.
        m_platform.messages().answer(QMessageBox::Ok);
        // No marriage editor: none is scripted, so one opening fails the test.
        press(editor, "spdAggiungiMatrimonio");
        press(editor, "spdIndietro");
    });
    setStoreFailureReporter(nullptr);
    QVERIFY(m_platform.messages().texts().constFirst().startsWith(QStringLiteral("Attenzione: il record non è stato salvato.")));
    // The list of windows confirms it: nothing opened besides the person's editor, and the two
    // marriages of the fixture are still the only ones.
    QCOMPARE(m_platform.messages().windows(), QStringList{"frmModificaFedeli"});
    QCOMPARE(m_fixture->column("select Id from FedeliMatrimoni order by Id"), (QStringList{"1", "2"}));
}

// A date box is checked as the user leaves it: the message, and the focus stays.
void TestModificaFedeli::dateCheckedWhenLeft()
{
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        retype(editor.DBEditDataNascita, QStringLiteral("31/02/2000"));
        m_platform.messages().answer(QStringLiteral("Attenzione «31/02/2000» in «Data Nascita» non è una data: scriverla come "
                                                    "gg/mm/aaaa, per esempio 12/03/1990."),
                                     QMessageBox::Ok);
        // Tab is how the user would leave the box, so the check has to catch the focus on its way
        // out.
        QTest::keyClick(editor.DBEditDataNascita, Qt::Key_Tab);
        QCOMPARE(m_platform.messages().log().size(), 1);
        QCOMPARE(m_platform.messages().log().constFirst().caption, QStringLiteral("Messaggio di errore"));
        QCoreApplication::processEvents();
        // The focus is back in the box and the wrong text is kept, so the user can correct it
        // instead of typing it all again.
        QCOMPARE(QApplication::focusWidget(), editor.DBEditDataNascita);
        QCOMPARE(editor.DBEditDataNascita->text(), QStringLiteral("31/02/2000"));
        // A date that is one leaves the box without a word.
        retype(editor.DBEditDataNascita, QStringLiteral("28/02/2000"));
        QTest::keyClick(editor.DBEditDataNascita, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != editor.DBEditDataNascita);
        press(editor, "spdIndietro");
    });
    // The count has not moved since the wrong date: neither the valid one nor the save added a
    // message.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QCOMPARE(stored("DataNascita", F::rossi), QStringLiteral("2000-02-28 00:00:00"));
}

void TestModificaFedeli::theSurnameIsFocusedFirst()
{
    // Left the last time on another box, of another page.
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        editor.DBEditCap->setFocus();
        press(editor, "spdIndietro");
    });
    // The widget is noted in the script and compared after the window has closed, so a mismatch
    // cannot skip the press that closes it. The pointer stays good because the editor's boxes
    // outlive the visit.
    QWidget *focused = nullptr;
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        QCoreApplication::processEvents();
        focused = QApplication::focusWidget();
        press(editor, "spdIndietro");
    });
    QCOMPARE(focused, frmModificaFedeli->DBEditCognome);
}

void TestModificaFedeli::aNameOfSeveralWordsTypedInALookup()
{
    // The typed letters make one search however slowly the machine takes them.
    const int interval = QApplication::keyboardInputInterval();
    // One hour in milliseconds. Qt starts a new search when the pause between two keys is longer
    // than this interval, and a slow run would then look for the last letters alone.
    QApplication::setKeyboardInputInterval(3600 * 1000);
    edit(F::verdi, [&](TfrmModificaFedeli &editor) {
        DataLookupCombo *place = editor.DBLookupLuogoNascita;
        place->setFocus();
        QTest::keyClicks(place, QStringLiteral("San Giovanni Rotondo"));
        // The name contains two blanks, and the space key normally opens a combo box's list. Here
        // it has to count as a letter of the search, so the list must still be closed.
        QVERIFY(!place->view()->isVisible());
        QCOMPARE(place->currentText(), QStringLiteral("San Giovanni Rotondo"));
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QApplication::setKeyboardInputInterval(interval);
    // The key of San Giovanni Rotondo: had the search stopped at "San" or "San Giovanni", another
    // municipality could have been stored.
    QCOMPARE(stored("LuogoNascita_id", F::verdi), QStringLiteral("5868"));
}

void TestModificaFedeli::openMarriageLocksThePersonsSide_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<int>("lockedSide");
    QTest::newRow("the first spouse") << F::verdi << 1;  // marriage 2: Coniuge1 Verdi, Coniuge2 Rossi
    QTest::newRow("the second spouse") << F::rossi << 2;
}

void TestModificaFedeli::openMarriageLocksThePersonsSide()
{
    QFETCH(qint64, person);
    QFETCH(int, lockedSide);
    edit(person, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(4);
        // A change of the person's still pending is stored before the marriage opens.
        Dataset *record = m_fixture->db().TableFedeli;
        // The change is made through the dataset and not by typing in a box, so the flag that
        // typing would raise has to be set by hand.
        record->edit();
        record->fieldByName(QStringLiteral("Telefono"))->setAsString(QStringLiteral("0331 2"));
        editor.setChanged(true);
        m_platform.messages().window(QStringLiteral("frmModificaMatrimonio"), [&](QDialog &window) {
            auto &marriage = static_cast<TfrmModificaMatrimonio &>(window);
            // Marriage 2 opens from either spouse, and the locked side follows the person whose
            // page it was opened from, not a fixed position.
            QCOMPARE(m_fixture->db().TableFedeliMatrimoni->fieldByName(QStringLiteral("Id"))->asInteger(), qint64(2));
            // An existing marriage opens unchanged, whereas one added with "Aggiungi" opens
            // already marked.
            QVERIFY(!marriage.changed());
            QCOMPARE(marriage.DBLookupConiuge1->isEnabled(), lockedSide != 1);
            QCOMPARE(marriage.DBLookupConiuge2->isEnabled(), lockedSide != 2);
            QCOMPARE(marriage.pages()->currentIndex(), 0);
            // Closes the dialog directly, by neither of its buttons, so the unlocking checked
            // below cannot depend on how the user leaves it.
            marriage.done(QDialog::Rejected);
        });
        Q_EMIT editor.DBGridMatrimoni->dblClick();
        // Both sides are free again, ready for the next marriage shown in the same editor.
        QVERIFY(frmModificaMatrimonio->DBLookupConiuge1->isEnabled() && frmModificaMatrimonio->DBLookupConiuge2->isEnabled());
        press(editor, "spdIndietro");
    });
    // The number set before the double click is in the archive, so opening a marriage does not
    // lose what was pending on the person.
    QCOMPARE(stored("Telefono", person), QStringLiteral("0331 2"));
}

void TestModificaFedeli::deleteMarriageKeepsBothPersons()
{
    edit(F::rossi, [&](TfrmModificaFedeli &editor) {
        editor.pages()->setCurrentIndex(4);
        QCOMPARE(m_fixture->db().TableFedeliMatrimoniVisualizzazione->recordCount(), 1);
        m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare il matrimonio?"), QMessageBox::Yes);
        press(editor, "spdEliminaMatrimonio");
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di avviso"));
        // The grid's dataset has to follow the deletion while the page is still open; the row must
        // not linger until the person is opened again.
        QCOMPARE(m_fixture->db().TableFedeliMatrimoniVisualizzazione->recordCount(), 0);
        // With no marriage left the buttons do nothing.
        press(editor, "spdEliminaMatrimonio");
        // No answer and no window are scripted for these two presses, so a question or an editor
        // appearing here would fail the test.
        press(editor, "spdModificaMatrimonio");
        press(editor, "spdIndietro");
    });
    // Just the person's marriage, 2, is gone; the other one is untouched.
    QCOMPARE(m_fixture->column("select Id from FedeliMatrimoni"), QStringList{"1"});
    // Counting rows 4 and 5 makes sure that the deletion does not carry over from the marriage to
    // the persons it joined.
    QCOMPARE(m_fixture->value("select count(*) from Fedeli where Id in (4, 5)"), QStringLiteral("2"));
}

QTEST_MAIN(TestModificaFedeli)
#include "tst_forms_modificafedeli.moc"
