// The marriage editor's first page: its boxes and buttons, the side fixed by
// the person's record, "Indietro" with its checks in order, the save and the
// duplicate-marriage warning, "Annulla", the spouses chosen in the finder or
// made new (with "Annulla" in the spouse editor), the priest from the clergy.

#include "ControlsByName.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "HelpFile.h"
#include "HelpRouter.h"
#include "Matrimoni.h"
#include "MatrimoniFixture.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SimpleTableCases.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmModificaConiugi.h"
#include "TfrmModificaMatrimonio.h"
#include "TfrmTrovaClero.h"
#include "TfrmTrovaConiuge.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using F = MatrimoniFixture;

// The tests work inside scripts that the fixture runs while the editor is modal. An answer or a
// window script is queued before the press that needs it, as the press returns only when that
// message or window is done. What was stored is read from the archive after the editor has closed.
class TestMatrimonio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editorAsTheUserSeesIt();
    void aiutoAsksTheTopics();
    void theFixedSide_data();
    void theFixedSide();
    void annullaRemovesTheNewMarriage();
    void missingSecondSpouseThenChosen();
    void missingFirstSpouse();
    void samePersonTwice_data();
    void samePersonTwice();
    void missingDate();
    void reversedDuplicateSavedWarnedClosed();
    void finderLeftWithIndietroKeepsTheSpouse();
    void deleteEmptiesASpouse();
    void openTheSpouse();
    void todayAndThisParish();
    void addedWithPlusIsChosen_data();
    void addedWithPlusIsChosen();
    void priest_data();
    void priest();
    void newSpouseOfTheOppositeSex_data();
    void newSpouseOfTheOppositeSex();
    void newSpouseCancelledLeavesTheSpouse();
    void newSpouseRefusedByTheArchive();
    void newSpouseWithABadCustomisation();
    void placeOffersTheCeased();

private:
    qint64 openNew(qint64 person, std::function<void(TfrmModificaMatrimonio &)> script);
    void openExisting(qint64 person, qint64 id, std::function<void(TfrmModificaMatrimonio &)> script);
    // The finder, opened by the side's button, choosing the person 'id'.
    void findSpouse(TfrmModificaMatrimonio &editor, int side, qint64 id);
    void expectError(const QString &text);
    // The count stays a text, as the archive returns it. The fixture starts with "4".
    QString persons() const { return m_fixture->value(QStringLiteral("select count(*) from Fedeli")); }

    TestPlatform m_platform;
    std::unique_ptr<MatrimoniFixture> m_fixture;
};

void TestMatrimonio::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<MatrimoniFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestMatrimonio::cleanup()
{
    // newSpouseRefusedByTheArchive() installs a reporter that would outlast it. It is removed here
    // because cleanup() also runs after a test that failed halfway.
    setStoreFailureReporter(nullptr);
    // Releasing the fixture destroys its windows and archive, before the checks that may return
    // early.
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

qint64 TestMatrimonio::openNew(qint64 person, std::function<void(TfrmModificaMatrimonio &)> script)
{
    // The cast holds because the script is queued under the name of the marriage editor. The
    // window is activated first, since the tests ask for the focus widget and only an active
    // window has one.
    return m_fixture->openNew(m_platform.messages(), person, [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmModificaMatrimonio &>(shown));
    });
}

void TestMatrimonio::openExisting(qint64 person, qint64 id, std::function<void(TfrmModificaMatrimonio &)> script)
{
    m_fixture->openExisting(m_platform.messages(), person, id, [script](QDialog &shown) {
        activate(shown);
        script(static_cast<TfrmModificaMatrimonio &>(shown));
    });
}

// Choosing takes two steps: the people dataset is placed on the person, then the grid's double
// click signal is emitted, which takes the current record. The script is queued first, because the
// press below opens the finder and waits for it. The references it captures are therefore still
// alive when it runs.
void TestMatrimonio::findSpouse(TfrmModificaMatrimonio &editor, int side, qint64 id)
{
    m_platform.messages().window(QStringLiteral("frmTrovaConiuge"), [&, id](QDialog &) {
        QVERIFY(m_fixture->db().TableConiugi->locate(QStringLiteral("Id"), id));
        Q_EMIT frmTrovaConiuge->DBGrid1->dblClick();
    });
    press(editor, side == 1 ? "SpeedButton1" : "SpeedButton51");
}

void TestMatrimonio::expectError(const QString &text)
{
    // Must come before the press that raises the message. The text has to match, and the message
    // is closed with Ok.
    m_platform.messages().answer(text, QMessageBox::Ok);
}

void TestMatrimonio::editorAsTheUserSeesIt()
{
    TfrmModificaMatrimonio &editor = *frmModificaMatrimonio;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Modifica dati del Matrimonio"));
    // The same number that aiutoAsksTheTopics() expects from the help button.
    QCOMPARE(editor.property("helpContext").toInt(), 1770);
    QVERIFY(!(editor.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(editor.pages()->count(), 2);
    QCOMPARE(editor.pages()->tabText(0), QStringLiteral("   Matrimonio   "));
    QCOMPARE(editor.pages()->tabText(1), QStringLiteral("    Stampe    "));
    QStringList labels;
    for (const char *name :
         {"DBEditData", "DBEditVolume", "DBEditNumero", "DBEditPagina", "DBLookupLuogo", "DBEditParrocchia", "DBLookupDiocesi",
          "DBEditParroco", "DBLookupConiuge1", "DBEditTestimone1Coniuge1", "DBEditTestimone2Coniuge1", "DBLookupConiuge2",
          "DBEditTestimone1Coniuge2", "DBEditTestimone2Coniuge2", "DBEditNote"}) {
        // A missing label stops the test with the name of the box, before its text is read.
        QLabel *label = labelOf(editor, QLatin1String(name));
        QVERIFY2(label, name);
        labels.append(label->text());
    }
    QCOMPARE(labels, (QStringList{"Data Matrimonio", "Volume", "Numero", "Pagina", "Luogo", "Parrocchia", "Diocesi", "Parroco",
                                  "Coniuge 1", "Testimone1 con.1", "Testimone2 con.1", "Coniuge 2", "Testimone1 con.2",
                                  "Testimone2 con.2", "Note"}));
    QCOMPARE(controlOf<QToolButton>(editor, QStringLiteral("Button4"))->text(), QStringLiteral("oggi"));
    for (const char *button :
         {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton41", "SpeedButton42", "SpeedButton43", "SpeedButton44",
          "SpeedButton45", "SpeedButton46", "SpeedButton47", "SpeedButton49", "SpeedButton50", "SpeedButton51"})
        QVERIFY2(controlOf<QToolButton>(editor, QLatin1String(button)), button);
    // Both boxes draw on one list, so a filter or a move made by the finder for one side touches
    // the other too. That is why later tests check that the filter is empty again.
    QCOMPARE(editor.DBLookupConiuge1->listSource(), m_fixture->db().SourceConiugi);
    QCOMPARE(editor.DBLookupConiuge2->listSource(), m_fixture->db().SourceConiugi);
    // The editor is not on the screen yet, so isVisible() would be false for any button.
    // isVisibleTo() tells whether the button would show with its window.
    QVERIFY(!editor.spdAnnulla->isVisibleTo(&editor));
    QVERIFY(!editor.spdSalva->isVisibleTo(&editor));

    // The spouses as the registry shows them.
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &shown) {
        // The boxes show the stored display name: one has the birth date in it, the other does
        // not. The date of the marriage, stored year first, is shown day first.
        QCOMPARE(shown.DBLookupConiuge1->text(), QStringLiteral("D'Amico Luca - 03/05/1980"));
        QCOMPARE(shown.DBLookupConiuge2->text(), QStringLiteral("Rosati Carla"));
        QCOMPARE(shown.DBEditData->text(), QStringLiteral("12/06/2010"));
        QVERIFY(!shown.spdAnnulla->isVisible());
        press(shown, "spdIndietro");
    });
}

void TestMatrimonio::aiutoAsksTheTopics()
{
    // The marriage's own topic; the spouse editor the person's record's.
    HelpRouter router;
    // The router has to exist before the first help button is pressed and lives until the end of
    // the test.
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        press(editor, "spdHelp");
        // Lets anything the press left in the event queue run before the next step.
        QCoreApplication::processEvents();
        m_platform.messages().window(QStringLiteral("frmModificaConiugi"), [&](QDialog &spouse) {
            press(spouse, "spdHelp");
            QCoreApplication::processEvents();
            press(spouse, "spdIndietro");
        });
        // Opens the editor of the second spouse, for which the script above is waiting.
        press(editor, "SpeedButton49");
        press(editor, "spdIndietro");
    });
    // The order matters: first the marriage, then the spouse editor opened from it.
    QCOMPARE(m_platform.help().contexts(), (QList<int>{1770, 2200}));

    // The number sent by the button must also exist in the help itself, so the topic's source page
    // is parsed and its number and title compared.
    QFile file(TestArchive::sourceFile(QStringLiteral("help/topics/1770.html")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const HelpFile help = HelpFile::parse(QString::fromUtf8(file.readAll()));
    QCOMPARE(help.topics().size(), 1);
    // first() needs a list that is not empty.
    QVERIFY(!help.topics().isEmpty());
    QCOMPARE(help.topics().first().contextId, 1770);
    QVERIFY(help.topics().first().title.contains(QStringLiteral("Matrimonio")));
}

void TestMatrimonio::theFixedSide_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<int>("fixed");
    // In marriage 1 the first person of the fixture is spouse 1 and the second is spouse 2, so the
    // same record is opened from either side.
    QTest::newRow("the first spouse's record") << F::damico << 1;
    QTest::newRow("the second spouse's record") << F::rosati << 2;
}

void TestMatrimonio::theFixedSide()
{
    QFETCH(qint64, person);
    QFETCH(int, fixed);
    // The controls of a side are its box and its three buttons. They are locked and freed
    // together.
    const QStringList first{"DBLookupConiuge1", "SpeedButton1", "SpeedButton2", "SpeedButton3"};
    const QStringList second{"DBLookupConiuge2", "SpeedButton49", "SpeedButton50", "SpeedButton51"};
    // Gives the enabled states in the order of the names, so that one comparison covers a whole
    // side. Each name must exist in the editor, since the pointer found is used directly.
    auto enabled = [](TfrmModificaMatrimonio &editor, const QStringList &names) {
        QList<bool> states;
        for (const QString &name : names)
            states.append(editor.findChild<QWidget *>(name)->isEnabled());
        return states;
    };
    const QList<bool> on{true, true, true, true};
    const QList<bool> off{false, false, false, false};
    openExisting(person, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        // The side of the person whose record opened the editor is off, and the other stays on.
        // With 'fixed' 2 the first list is all true and the second all false.
        QCOMPARE(enabled(editor, first), fixed == 1 ? off : on);
        QCOMPARE(enabled(editor, second), fixed == 2 ? off : on);
        press(editor, "spdIndietro");
    });
    // Both sides free again once the editor is closed.
    QCOMPARE(enabled(*frmModificaMatrimonio, first), on);
    // The fixture has called unlockSpouses() after the modal run, so this checks that the call
    // frees what lockSpouse() had fixed.
    QCOMPARE(enabled(*frmModificaMatrimonio, second), on);
}

void TestMatrimonio::annullaRemovesTheNewMarriage()
{
    const qint64 id = openNew(F::rosati, [&](TfrmModificaMatrimonio &editor) {
        QVERIFY(editor.spdAnnulla->isVisible());
        QVERIFY(editor.changed());
        // The marriage is already stored, but the person's list was read before that and still
        // counts only the old one.
        QCOMPARE(m_fixture->db().TableFedeliMatrimoniVisualizzazione->recordCount(), 1);
        press(editor, "spdAnnulla");
        QVERIFY(!editor.isVisible());
    });
    // The new key follows the only one in the table, so "Annulla" is seen to remove this marriage
    // and not number 1.
    QVERIFY(id > F::damicoRosati);
    // The fixture puts its argument into a select, so a count can be asked for as well. "0" means
    // that the row is gone.
    QCOMPARE(m_fixture->marriage("count(*)", id), QStringLiteral("0"));
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from FedeliMatrimoni")), QStringLiteral("1"));
    QVERIFY(!frmModificaMatrimonio->changed());
    QVERIFY(!frmModificaMatrimonio->spdAnnulla->isVisibleTo(frmModificaMatrimonio));
    // The person's list of marriages, read again, has only the old one.
    Dataset *shown = m_fixture->db().TableFedeliMatrimoniVisualizzazione;
    QCOMPARE(shown->recordCount(), 1);
    QCOMPARE(shown->fieldByName(QStringLiteral("Id_Matrimonio"))->asInteger(), F::damicoRosati);
}

void TestMatrimonio::missingSecondSpouseThenChosen()
{
    const qint64 id = openNew(F::rosati, [&](TfrmModificaMatrimonio &editor) {
        // On the second page, the box at fault is out of sight. The refusal must bring the first
        // page back as well as set the focus.
        editor.pages()->setCurrentIndex(1);
        expectError(QStringLiteral("Attenzione manca il secondo coniuge"));
        press(editor, "spdIndietro");
        // The focus is asked only after the pending events have run.
        QCoreApplication::processEvents();
        // last() needs an entry, so an empty log has to stop the script here.
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.pages()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), editor.DBLookupConiuge2);

        // Herself as her spouse: refused.
        findSpouse(editor, 2, F::rosati);
        expectError(QStringLiteral("Attenzione Il coniuge1 e' uguale al coniuge2"));
        // The second spouse is no longer missing, so the check for equal spouses is reached: 2 on
        // both sides.
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());

        findSpouse(editor, 2, F::verdi);
        QCOMPARE(editor.DBLookupConiuge2->text(), QStringLiteral("Verdi Paolo"));
        // The finder shares its dataset with both boxes, so it must leave no filter on it.
        QCOMPARE(m_fixture->db().TableConiugi->filter(), QString());
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    // First spouse 2, second spouse 4, and the date that openNew() took from the test clock, at
    // midnight.
    QCOMPARE(m_fixture->marriage("Coniuge1_id || '/' || Coniuge2_id || '/' || Matr_Data", id),
             QStringLiteral("2/4/2024-03-15 00:00:00"));
    QVERIFY(!frmModificaMatrimonio->changed());
    // The person's list shows the new marriage, and stands on it.
    Dataset *shown = m_fixture->db().TableFedeliMatrimoniVisualizzazione;
    // The old marriage and the new one: saving reads the list again, while "Annulla" left it with
    // one.
    QCOMPARE(shown->recordCount(), 2);
    QCOMPARE(shown->fieldByName(QStringLiteral("Id_Matrimonio"))->asInteger(), id);
}

void TestMatrimonio::missingFirstSpouse()
{
    // The record has no first spouse, so openExisting() finds the person on side 2 and locks that
    // one. The empty side stays free to be filled.
    m_fixture->archive().execute(QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data) values "
                                                "(2, NULL, 3, '2001-01-01 00:00:00')"));
    openExisting(F::rossi, 2, [&](TfrmModificaMatrimonio &editor) {
        expectError(QStringLiteral("Attenzione manca il primo coniuge"));
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), editor.DBLookupConiuge1);
        // Side 1 has its own finder button. With the spouse chosen, the next "Indietro" passes and
        // stores 4 beside the 3 already there.
        findSpouse(editor, 1, F::verdi);
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_fixture->marriage("Coniuge1_id || '/' || Coniuge2_id", 2), QStringLiteral("4/3"));
}

void TestMatrimonio::samePersonTwice_data()
{
    QTest::addColumn<int>("fixed");
    // The two rows differ only in the locked side, on which the place of the focus depends.
    QTest::newRow("the first side fixed: the focus on the second") << 1;
    QTest::newRow("the second side fixed: the focus on the first") << 2;
}

void TestMatrimonio::samePersonTwice()
{
    QFETCH(int, fixed);
    m_fixture->archive().execute(QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data) values "
                                                "(2, 4, 4, '2001-01-01 00:00:00')"));
    openExisting(F::verdi, 2, [&](TfrmModificaMatrimonio &editor) {
        // The person is on both sides, so the fixture has locked side 1. The second row of data
        // needs side 2 locked, which this call sets.
        editor.lockSpouse(fixed);
        expectError(QStringLiteral("Attenzione Il coniuge1 e' uguale al coniuge2"));
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
        QVERIFY(editor.isVisible());
        // The focus goes to the side that can still be changed, as a disabled box cannot take it.
        QCOMPARE(QApplication::focusWidget(), fixed == 1 ? editor.DBLookupConiuge2 : editor.DBLookupConiuge1);
        findSpouse(editor, fixed == 1 ? 2 : 1, F::rossi);
        press(editor, "spdIndietro");
    });
    // Only the free side was replaced by person 3, so 4/4 becomes 4/3 or 3/4.
    QCOMPARE(m_fixture->marriage("Coniuge1_id || '/' || Coniuge2_id", 2),
             fixed == 1 ? QStringLiteral("4/3") : QStringLiteral("3/4"));
}

void TestMatrimonio::missingDate()
{
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        editor.DBEditData->setFocus();
        editor.DBEditData->selectAll();
        // Delete on the selected text empties the box, so the first refusal is for a missing date,
        // not a wrong one.
        QTest::keyClick(editor.DBEditData, Qt::Key_Delete);
        // As with a missing spouse, the refusal has to come back from the second page to the box
        // at fault.
        editor.pages()->setCurrentIndex(1);
        expectError(QStringLiteral("Attenzione manca la data del matrimonio"));
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.pages()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), editor.DBEditData);
        // A day that does not exist is refused before anything is stored, so
        // that the witness typed meanwhile is not lost with it.
        QTest::keyClicks(editor.DBEditData, QStringLiteral("31/06/2010"));
        // The witness is typed while the impossible date is still in its box. Both are then
        // waiting when "Indietro" is pressed.
        QTest::keyClicks(controlOf<DataEdit>(editor, QStringLiteral("DBEditTestimone1Coniuge1")), QStringLiteral("Anna"));
        expectError(QStringLiteral("Attenzione la data del matrimonio «31/06/2010» non è una data: scriverla come gg/mm/aaaa, "
                                   "per esempio 12/06/2010."));
        press(editor, "spdIndietro");
        QCoreApplication::processEvents();
        QVERIFY(editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), editor.DBEditData);
        // The refused text is still in the box, so it is selected for the new date to replace it.
        editor.DBEditData->selectAll();
        QTest::keyClicks(editor.DBEditData, QStringLiteral("13/06/2010"));
        press(editor, "spdIndietro");
    });
    // The corrected date and the witness typed before the refusal are both stored.
    QCOMPARE(m_fixture->marriage("Matr_Data || '/' || Matr_Coniuge1_Testimone1", F::damicoRosati),
             QStringLiteral("2010-06-13 00:00:00/Anna"));
}

void TestMatrimonio::reversedDuplicateSavedWarnedClosed()
{
    // D'Amico married Rosati already; from Rosati's record, Rosati with D'Amico.
    const QString sql = QStringLiteral("SELECT * from FedeliMatrimoni where Id <>7 and (Coniuge1_id=2 or Coniuge2_id=2) and "
                                       "(Coniuge1_id=1 or Coniuge2_id=1)");
    // The first argument leaves the marriage itself out. Each person is looked for on both sides,
    // so 2 with 1 also finds marriage 1, stored as 1 with 2.
    QCOMPARE(Matrimoni::matrimonioDuplicatoSql(7, 2, 1), sql);
    const qint64 id = openNew(F::rosati, [&](TfrmModificaMatrimonio &editor) {
        findSpouse(editor, 2, F::damico);
        m_platform.messages().answer(QStringLiteral("Attenzione il matrimonio risulta essere già stato registrato ! Si prega di "
                                                    "verificare nella scheda del coniuge"),
                                     QMessageBox::Ok);
        // Unlike the missing spouse or date, the duplicate is only a warning: the editor closes
        // and the marriage is stored as 2/1.
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(m_fixture->marriage("Coniuge1_id || '/' || Coniuge2_id", id), QStringLiteral("2/1"));

    // The other marriage, opened and left as it is, is warned of as well.
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        // No text is given, as the first part of the test has already checked the wording.
        m_platform.messages().answer(QMessageBox::Ok);
        press(editor, "spdIndietro");
    });
    // One message for each of the two openings: the first from saving the new marriage, the second
    // from closing the old one.
    QCOMPARE(m_platform.messages().log().size(), 2);
}

void TestMatrimonio::finderLeftWithIndietroKeepsTheSpouse()
{
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().window(QStringLiteral("frmTrovaConiuge"), [&](QDialog &finder) {
            // Typing in the finder filters the shared people dataset and moves it to person 4. The
            // box of the second spouse must not follow.
            QTest::keyClicks(frmTrovaConiuge->Edit1, QStringLiteral("Ve"));
            QCOMPARE(m_fixture->db().TableConiugi->fieldByName(QStringLiteral("Id"))->asInteger(), F::verdi);
            press(finder, "spdIndietro");
        });
        press(editor, "SpeedButton51");
        QCOMPARE(editor.DBLookupConiuge2->text(), QStringLiteral("Rosati Carla"));
        QCOMPARE(m_fixture->db().TableConiugi->filter(), QString());
        // The finder's button marks the marriage as changed even when nobody is chosen, so the
        // next "Indietro" saves it, with the spouse it had.
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_fixture->marriage("Coniuge2_id", F::damicoRosati), QStringLiteral("2"));
}

void TestMatrimonio::deleteEmptiesASpouse()
{
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        editor.DBLookupConiuge2->setFocus();
        // The key empties the field itself, not just the text shown, as the null below proves. The
        // editor then treats the spouse as missing.
        QTest::keyClick(editor.DBLookupConiuge2, Qt::Key_Delete);
        QVERIFY(editor.changed());
        QVERIFY(m_fixture->db().TableFedeliMatrimoni->fieldByName(QStringLiteral("Coniuge2_id"))->isNull());
        expectError(QStringLiteral("Attenzione manca il secondo coniuge"));
        press(editor, "spdIndietro");
        // The emptied side can be filled again by the finder, and the marriage is saved with
        // person 3.
        findSpouse(editor, 2, F::rossi);
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_fixture->marriage("Coniuge2_id", F::damicoRosati), QStringLiteral("3"));
}

void TestMatrimonio::openTheSpouse()
{
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().window(QStringLiteral("frmModificaConiugi"), [&](QDialog &spouse) {
            QCOMPARE(frmModificaConiugi->DBEditCognome->text(), QStringLiteral("Rosati"));
            QVERIFY(!frmModificaConiugi->spdAnnulla->isVisible());
            // The text is added after the name already there, which gives "Carla Maria". Saving
            // the person also builds the display name again, now with the birth date that the
            // fixture left out.
            QTest::keyClicks(frmModificaConiugi->DBEditNome, QStringLiteral(" Maria"));
            press(spouse, "spdIndietro");
        });
        press(editor, "SpeedButton49");
        // The spouse's new name is shown at once; the marriage is unchanged.
        QCOMPARE(editor.DBLookupConiuge2->text(), QStringLiteral("Rosati Carla Maria - 21/11/1982"));
        // The person is saved by the spouse's own editor, so the marriage has nothing new to
        // store.
        QVERIFY(!editor.changed());
        press(editor, "spdIndietro");
    });
    // No second spouse: the button opens nothing.
    openNew(F::rosati, [&](TfrmModificaMatrimonio &editor) {
        // No script is queued for the spouse editor here. The list below shows that it opened once
        // only, in the first part.
        press(editor, "SpeedButton49");
        press(editor, "spdAnnulla");
    });
    QCOMPARE(m_platform.messages().windows(),
             (QStringList{"frmModificaMatrimonio", "frmModificaConiugi", "frmModificaMatrimonio"}));
}

void TestMatrimonio::todayAndThisParish()
{
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        // "oggi" takes the day from the test clock, not from the computer, so the result is fixed.
        press(editor, "Button4");
        QVERIFY(editor.changed());
        QCOMPARE(editor.DBEditData->text(), QStringLiteral("15/03/2024"));
        // The first button has set the flag. It is cleared so that the next check speaks for the
        // second button alone.
        editor.setChanged(false);
        // Fills in the name of the parish as the fixture wrote it in Parrocchia, in place of 'San
        // Martino'.
        press(editor, "SpeedButton47");
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_fixture->marriage("Matr_Data || '/' || Matr_Parrocchia", F::damicoRosati),
             QStringLiteral("2024-03-15 00:00:00/Parrocchia di San Martino"));
}

void TestMatrimonio::addedWithPlusIsChosen_data()
{
    QTest::addColumn<bool>("kept"); // left with "Indietro", else "Annulla"
    QTest::newRow("kept: chosen in the box") << true;
    QTest::newRow("Annulla: the box as it was") << false;
}

// A diocese and a priest added with the "+" beside their boxes are chosen there.
void TestMatrimonio::addedWithPlusIsChosen()
{
    // The same steps run twice. Left with "Indietro", the new records are chosen in their boxes.
    // Left with "Annulla", both fields of the marriage must end as they began.
    QFETCH(bool, kept);
    // ifnull() turns an empty field into an empty text, so that before and after can be compared
    // as texts.
    const QString dioceseBefore = m_fixture->marriage("ifnull(Matr_Diocesi_id, '')", F::damicoRosati);
    const QString priestBefore = m_fixture->marriage("ifnull(Matr_Parroco, '')", F::damicoRosati);
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().window(QStringLiteral("frmModificaDiocesi"), [&](QDialog &other) {
            QTest::keyClicks(other.findChild<QLineEdit *>(QStringLiteral("DBEdit2")), QStringLiteral("Diocesi di Prova"));
            press(other, kept ? "spdIndietro" : "spdAnnulla");
        });
        // Opens the window for a new diocese. The script for the clergy window is queued only
        // afterwards, just before its own button.
        press(editor, "SpeedButton43");
        m_platform.messages().window(QStringLiteral("frmModificaClero"), [&](QDialog &other) {
            QTest::keyClicks(other.findChild<QLineEdit *>(QStringLiteral("DBEdit1")), QStringLiteral("don Nuovo Prete"));
            press(other, kept ? "spdIndietro" : "spdAnnulla");
        });
        press(editor, "SpeedButton41");
        // A cancelled addition does not count as a change of the marriage.
        QCOMPARE(editor.changed(), kept);
        if (kept)
            QCOMPARE(controlOf<DataLookupCombo>(editor, QStringLiteral("DBLookupDiocesi"))->currentText(),
                     QStringLiteral("Diocesi di Prova"));
        press(editor, "spdIndietro");
    });
    // The diocese is stored in the marriage by its key, which is looked up here by description.
    // When the addition was cancelled there is none, and the text is empty.
    const QString newDiocese =
        m_fixture->value(QStringLiteral("select ifnull(max(Id), '') from Diocesi where Descrizione = 'Diocesi di Prova'"));
    QCOMPARE(m_fixture->marriage("ifnull(Matr_Diocesi_id, '')", F::damicoRosati), kept ? newDiocese : dioceseBefore);
    // The priest is kept as a name, not as a key, so the typed text itself is compared.
    QCOMPARE(m_fixture->marriage("ifnull(Matr_Parroco, '')", F::damicoRosati),
             kept ? QStringLiteral("don Nuovo Prete") : priestBefore);
}

void TestMatrimonio::priest_data()
{
    QTest::addColumn<int>("members");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("parroco");
    // 'members' is how many clergy the archive holds, 'chosen' whether the finder is left by a
    // choice, and 'parroco' the name that must end up in the box.
    QTest::newRow("a single member: at once, no finder") << 1 << false << "don Bosco";
    QTest::newRow("two: the one chosen in the finder") << 2 << true << "don Milani";
    QTest::newRow("two: the finder left with Indietro") << 2 << false << "";
}

void TestMatrimonio::priest()
{
    QFETCH(int, members);
    QFETCH(bool, chosen);
    QFETCH(QString, parroco);
    // The fixture has two members. Without the second, the first is the only one left.
    if (members == 1)
        m_fixture->archive().execute(QStringLiteral("delete from Clero where Id = 2"));
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        // A script is queued only when the finder is due to open. One left waiting would fail the
        // check in cleanup().
        if (members > 1)
            m_platform.messages().window(QStringLiteral("frmTrovaClero"), [&](QDialog &finder) {
                Dataset *clergy = m_fixture->db().TableCercaClero;
                QCOMPARE(clergy->recordCount(), members);
                QCOMPARE(clergy->sql(), QStringLiteral("SELECT * from Clero order by Nominativo"));
                if (!chosen) {
                    press(finder, "spdIndietro");
                    return;
                }
                // Places the finder's dataset on the wanted member. The double click below then
                // takes the current record.
                QVERIFY(clergy->locate(QStringLiteral("Nominativo"), parroco));
                Q_EMIT frmTrovaClero->DBGrid1->dblClick();
            });
        press(editor, "SpeedButton44");
        QCOMPARE(controlOf<DataEdit>(editor, QStringLiteral("DBEditParroco"))->text(), parroco);
        // True in all three cases, even when the finder was left without a choice, as with the
        // finder of the spouses.
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    // The editor itself is one window. The second is the finder, which must not open for a single
    // member.
    QCOMPARE(m_platform.messages().windows().size(), members > 1 ? 2 : 1);
    QCOMPARE(m_fixture->marriage("Matr_Parroco", F::damicoRosati), parroco);
}

void TestMatrimonio::newSpouseOfTheOppositeSex_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("sex");
    // The sex expected is the opposite of the person's: Rosati is "F", so the new spouse starts as
    // "M".
    QTest::newRow("a woman's record: a man") << F::rosati << "M";
    QTest::newRow("a man's record: a woman") << F::damico << "F";
}

void TestMatrimonio::newSpouseOfTheOppositeSex()
{
    QFETCH(qint64, person);
    QFETCH(QString, sex);
    // The parish's preset value for new persons is applied too.
    m_fixture->archive().execute(QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values "
                                                "('Fedeli', 'Parrocchia', 't', 'San Rocco')"));
    // The preset was written straight to the archive after the fixture had read the table, so the
    // dataset must read it again to know it.
    m_fixture->db().TablePersonalizzazioni->requery();
    qint64 newPerson = 0;
    const qint64 id = openNew(person, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().window(QStringLiteral("frmModificaConiugi"), [&](QDialog &window) {
            TfrmModificaConiugi &spouse = *frmModificaConiugi;
            // The new person already has a key when the editor opens. It is kept for the checks
            // after the modal run.
            newPerson = m_fixture->db().TableConiugi->fieldByName(QStringLiteral("Id"))->asInteger();
            QVERIFY(spouse.changed());
            // "Annulla" is offered because the person is new. openTheSpouse() checks that it is
            // hidden for one who already exists.
            QVERIFY(spouse.spdAnnulla->isVisible());
            QCOMPARE(spouse.pages()->currentIndex(), 0);
            QCOMPARE(spouse.DBComboSesso->text(), sex);
            QCOMPARE(controlOf<DataEdit>(spouse, QStringLiteral("DBEditParrocchia"))->text(), QStringLiteral("San Rocco"));
            // The moment of insertion comes from the test clock, with its time, while the marriage
            // date is set to midnight.
            QCOMPARE(controlOf<DataEdit>(spouse, QStringLiteral("DBEditDataInserimento"))->text(),
                     QStringLiteral("15/03/2024 10:30:00"));
            QTest::keyClicks(spouse.DBEditCognome, QStringLiteral("Neri"));
            QTest::keyClicks(spouse.DBEditNome, QStringLiteral("Ugo"));
            QTest::keyClicks(spouse.DBEditDataNascita, QStringLiteral("01/01/1990"));
            // setCurrentIndex() alone does not emit activated(), which Qt sends only for a choice
            // by the user. The signal is therefore emitted by hand.
            const int torino = spouse.DBLookupLuogoNascita->findText(QStringLiteral("Torino"));
            spouse.DBLookupLuogoNascita->setCurrentIndex(torino);
            Q_EMIT spouse.DBLookupLuogoNascita->activated(torino);
            press(window, "spdIndietro");
        });
        // openNew() has opened the editor as changed. Cleared here, the flag shows whether
        // choosing the new spouse sets it again.
        editor.setChanged(false);
        press(editor, "SpeedButton50");
        QVERIFY(editor.changed());
        // The display name is built from the surname, name and birth date typed in the spouse
        // editor.
        QCOMPARE(editor.DBLookupConiuge2->text(), QStringLiteral("Neri Ugo - 01/01/1990"));
        QVERIFY(!frmModificaConiugi->spdAnnulla->isVisibleTo(frmModificaConiugi));
        press(editor, "spdIndietro");
    });
    // A key above the fixture's four persons, so a new row and not one of them.
    QVERIFY(newPerson > F::verdi);
    QCOMPARE(m_fixture->marriage("Coniuge2_id", id), QString::number(newPerson));
    QCOMPARE(
        m_fixture->value(QStringLiteral("select Sesso || '/' || Parrocchia || '/' || DataInserimento from Fedeli where Id = ")
                         + QString::number(newPerson)),
        sex + QStringLiteral("/San Rocco/2024-03-15 10:30:00"));
}

void TestMatrimonio::newSpouseCancelledLeavesTheSpouse()
{
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().window(QStringLiteral("frmModificaConiugi"), [&](QDialog &window) {
            QTest::keyClicks(frmModificaConiugi->DBEditCognome, QStringLiteral("Neri"));
            // Five while the editor is open: the new person is stored before anything is typed, so
            // "Annulla" has to delete a row and not just drop the input.
            QCOMPARE(persons(), QStringLiteral("5"));
            press(window, "spdAnnulla");
        });
        press(editor, "SpeedButton50");
        // The person is gone and the marriage keeps its spouse, unchanged.
        QCOMPARE(persons(), QStringLiteral("4"));
        QCOMPARE(editor.DBLookupConiuge2->text(), QStringLiteral("Rosati Carla"));
        QVERIFY(!editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_fixture->marriage("Coniuge2_id", F::damicoRosati), QStringLiteral("2"));
}

void TestMatrimonio::newSpouseRefusedByTheArchive()
{
    // Sends storage failures through the platform's messages, where a queued answer can close
    // them. cleanup() takes the reporter away again.
    setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
    // The trigger makes any insert into Fedeli fail, so the new person is refused at the first
    // attempt to store it.
    m_fixture->archive().execute(QStringLiteral("create trigger nessunFedele before insert on Fedeli begin "
                                                "select raise(abort, 'archivio in sola lettura'); end"));
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().answer(QMessageBox::Ok);
        press(editor, "SpeedButton50");
        QVERIFY(!m_platform.messages().log().isEmpty());
        // Only the fixed beginning is compared.
        QVERIFY(m_platform.messages().log().last().text.startsWith(QStringLiteral("Attenzione: il record non è stato salvato.")));
        // No spouse editor on another person, whose "Annulla" would delete them.
        QCOMPARE(editor.DBLookupConiuge2->text(), QStringLiteral("Rosati Carla"));
        QVERIFY(!editor.changed());
        press(editor, "spdIndietro");
    });
    // The spouse editor never opened: the button gave up when the person could not be stored.
    QCOMPARE(m_platform.messages().windows(), QStringList{"frmModificaMatrimonio"});
    QCOMPARE(persons(), QStringLiteral("4"));
    QCOMPARE(m_fixture->marriage("Coniuge2_id", F::damicoRosati), QStringLiteral("2"));
}

void TestMatrimonio::newSpouseWithABadCustomisation()
{
    // The preset names a field that Fedeli does not have, so applying it to the new person fails
    // before the record is complete.
    m_fixture->archive().execute(QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values "
                                                "('Fedeli', 'NonEsiste', 't', 'x')"));
    m_fixture->db().TablePersonalizzazioni->requery();
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        m_platform.messages().answer(QMessageBox::Ok);
        press(editor, "SpeedButton50");
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Pievario"));
        // The half-made person is not left behind to be stored later.
        Dataset *people = m_fixture->db().TableConiugi;
        // Browse means that no insertion is pending. Otherwise a later move or save on this shared
        // dataset could store the unfinished person.
        QCOMPARE(people->state(), Dataset::State::Browse);
        people->requery();
        // After reading the archive again, only the four persons of the fixture are there.
        QCOMPARE(people->recordCount(), 4);
        press(editor, "spdIndietro");
    });
    QCOMPARE(persons(), QStringLiteral("4"));
}

// A marriage of the past may have been celebrated in a municipality that has
// ceased since: the place offers it, marked with the year it ceased.
void TestMatrimonio::placeOffersTheCeased()
{
    // Counted in the archive rather than written here, so the test does not depend on how many
    // municipalities it holds.
    const int all = m_fixture->value(QStringLiteral("select count(*) from Comuni")).toInt();
    openExisting(F::damico, F::damicoRosati, [&](TfrmModificaMatrimonio &editor) {
        auto *place = controlOf<DataLookupCombo>(editor, QStringLiteral("DBLookupLuogo"));
        QVERIFY(place);
        // As many entries as rows in the table: none is filtered out and no blank line is added.
        QCOMPARE(place->count(), all);
        QVERIFY(place->findText(QStringLiteral("Castelnuovo d'Istria (soppresso nel 1947)")) >= 0);
        press(editor, "spdIndietro");
    });
}

// Provides the QApplication and runs each slot between init() and cleanup(), once per row where a
// _data slot exists.
QTEST_MAIN(TestMatrimonio)
#include "tst_forms_matrimonio.moc"
