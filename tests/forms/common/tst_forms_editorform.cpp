// Editors built from a table of rows: each row's control gets the shared habits
// (accessible name, focus colours, navigation, changed flag, column length),
// and a refused required row shows its own page.

#include "ControlsByName.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "DataMemo.h"
#include "EditWindow.h"
#include "EditorForm.h"
#include "FocusColours.h"
#include "FormsArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QClipboard>
#include <QMenu>
#include <memory>
#include <QtTest>


namespace {

// A two-page editor of the faithful's table, as the long editors are made.
class TwoPageEditor : public EditWindow
{
public:
    // The window's data comes in three steps: the base takes the window's description and the
    // dataset Fedeli, setForm() ties it to that dataset's source, and addPage() builds the
    // controls from rows. A row stores the control it made through into(), which is how the tests
    // reach DBEdit2 or spnCopie without searching by name.
    explicit TwoPageEditor(Tform_DB &db) : EditWindow({QStringLiteral("frmProva"), QStringLiteral("Prova"), 0, QSize(500, 300)}, db.TableFedeli)
    {
        setForm(db.SourceFedeli);
        // The choices come from Professioni while the record edited is in Fedeli: the row below
        // ties the record's Professione_id to this list's Id.
        const LookupList professions{db.SourceProfessioni, QStringLiteral("Id"), QStringLiteral("Descrizione")};
        // The side button's handler captures this, so a click needs the editor to be still alive.
        addPage({QStringLiteral("TabSheet1"),
                 QStringLiteral("Dati"),
                 QStringLiteral("fedeli"),
                 {Row::edit(QStringLiteral("Cognome"), QStringLiteral("DBEdit2"), QStringLiteral("Cognome"))
                      .withButtons({SideButton{QStringLiteral("SpeedButton1"), QStringLiteral("aggiungi"),
                                               QStringLiteral("Prova"), [this] { ++sideClicks; }}
                                        .into(SpeedButton1)})
                      .refusingEmpty(QStringLiteral("Attenzione manca il Cognome"))
                      .labelInto(Label2, QStringLiteral("Label2"))
                      .into(DBEdit2),
                  Row::edit(QStringLiteral("Nome"), QStringLiteral("DBEdit3"), QStringLiteral("Nome")).into(DBEdit3),
                  Row::lookup(QStringLiteral("Professione"), QStringLiteral("DBLookupComboBox1"),
                              QStringLiteral("Professione_id"), professions)
                      .into(DBLookupComboBox1),
                  Row::number(QStringLiteral("Copie"), QStringLiteral("spnCopie"),
                              {0, 365, QStringLiteral(" giorni"), QStringLiteral("mai")})
                      .into(spnCopie)}});
        // This page is not the one shown at opening, and it has a required row of its own:
        // aRefusalShowsThePageOfItsControl needs both.
        addPage({QStringLiteral("TabSheet2"),
                 QStringLiteral("Altro"),
                 QString(),
                 {Row::edit(QStringLiteral("Parrocchia"), QStringLiteral("DBEdit4"), QStringLiteral("Parrocchia"))
                      .refusingEmpty(QStringLiteral("Attenzione manca la Parrocchia"))
                      .into(DBEdit4),
                  Row::memo(QStringLiteral("Note"), QStringLiteral("DBMemo1"), QStringLiteral("Note")).into(DBMemo1)}});
    }

    // These nullptr initialisers run before the constructor's body, so they do not wipe what
    // into() stores there. Pages built from the base's constructor would lose their pointers here.
    DataEdit *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    DataMemo *DBMemo1 = nullptr;
    DataLookupCombo *DBLookupComboBox1 = nullptr;
    QSpinBox *spnCopie = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label2 = nullptr;
    int sideClicks = 0;

protected:
    // Returning false refuses the save. The rows given refusingEmpty() supply the text of the
    // message, and this argument supplies its caption.
    bool checksPass() override { return requiredRowsFilled(QStringLiteral("Messaggio di errore")); }
};

} // namespace

// Qt Test finds the tests through the private slots and runs init() before and cleanup() after
// each of them, and for each data row, so a test starts with a new archive and a new editor on one
// known record. A slot ending in _data feeds the test of the same name.
class TestEditorForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsBecomeNamedControls();
    void controlsShareTheHabits();
    void aNumberRowSharesTheHabits();
    void typingStopsAtTheColumnLength();
    void pasteFromTheMenuIsTold_data();
    void pasteFromTheMenuIsTold();
    void memoStopsAtTheColumnLength();
    void aRefusalShowsThePageOfItsControl();

private:
    // Members are destroyed in reverse order, so the editor goes before the archive it reads, and
    // the platform that answers the message boxes goes last.
    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    std::unique_ptr<TwoPageEditor> m_editor;
};

// The steps depend on one another: the record must be in the dataset before the editor is built on
// it, and the window active before a test looks at the focus.
void TestEditorForm::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    m_archive->execute(QStringLiteral("insert into Fedeli (Cognome, Nome, Parrocchia) values ('Rossi', 'Anna', 'San Marco')"));
    // The insert went to the archive by SQL, beside the dataset, which reads the new row here.
    m_archive->db().TableFedeli->requery();
    m_editor = std::make_unique<TwoPageEditor>(m_archive->db());
    m_editor->show();
    // QApplication::focusWidget() gives a widget of the active window, so the focus checks would
    // fail on a window merely shown.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
}

// Both objects are released before the checks, because a failing check returns at once and would
// leave them alive. The last check catches an answer prepared for a box that never came.
void TestEditorForm::cleanup()
{
    m_editor.reset();
    m_archive.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestEditorForm::rowsBecomeNamedControls()
{
    QCOMPARE(m_editor->pages()->objectName(), QStringLiteral("PageControl1"));
    QCOMPARE(m_editor->pages()->tabText(1), QStringLiteral("Altro"));
    // Each row hands its control, label and side buttons to the window's members.
    auto *surname = m_editor->DBEdit2;
    QVERIFY(surname);
    // The member and the search by object name must lead to the same control.
    QCOMPARE(surname, m_editor->findChild<DataEdit *>(QStringLiteral("DBEdit2")));
    QCOMPARE(surname->text(), QStringLiteral("Rossi"));
    QCOMPARE(surname->accessibleName(), QStringLiteral("Cognome"));
    QVERIFY(m_editor->Label2);
    QCOMPARE(m_editor->Label2->objectName(), QStringLiteral("Label2"));
    QCOMPARE(m_editor->Label2->buddy(), surname);
    QCOMPARE(m_editor->DBMemo1, m_editor->findChild<DataMemo *>(QStringLiteral("DBMemo1")));
    QCOMPARE(m_editor->DBMemo1->accessibleName(), QStringLiteral("Note"));
    QVERIFY(m_editor->DBLookupComboBox1->count() > 0);
    QCOMPARE(m_editor->DBEdit4, m_editor->findChild<DataEdit *>(QStringLiteral("DBEdit4")));
    auto *side = m_editor->SpeedButton1;
    QCOMPARE(side, m_editor->findChild<QToolButton *>(QStringLiteral("SpeedButton1")));
    QTest::mouseClick(side, Qt::LeftButton);
    QCOMPARE(m_editor->sideClicks, 1);
    // Using a side button does not by itself count as a change to the record.
    QVERIFY(!m_editor->changed());
}

void TestEditorForm::controlsShareTheHabits()
{
    auto *surname = m_editor->DBEdit2;
    auto *name = m_editor->DBEdit3;
    surname->setFocus();
    QCOMPARE(surname->palette().color(QPalette::Base), FocusColours::focused());
    QTest::keyClick(surname, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(surname->palette().color(QPalette::Base), FocusColours::left());
    // Passing through a box with Enter leaves the record unchanged; the typing that follows is
    // what sets the flag.
    QVERIFY(!m_editor->changed());
    QTest::keyClicks(name, QStringLiteral("Maria"));
    QVERIFY(m_editor->changed());
}

void TestEditorForm::aNumberRowSharesTheHabits()
{
    QSpinBox *copies = m_editor->spnCopie;
    QVERIFY(copies);
    QCOMPARE(copies->objectName(), QStringLiteral("spnCopie"));
    QCOMPARE(copies->accessibleName(), QStringLiteral("Copie"));
    QCOMPARE(copies->minimum(), 0);
    QCOMPARE(copies->maximum(), 365);
    QCOMPARE(copies->suffix(), QStringLiteral(" giorni"));
    // The value is 0, the minimum, so the box shows its special text "mai" in place of "0 giorni".
    QCOMPARE(copies->text(), QStringLiteral("mai"));
    auto *profession = m_editor->DBLookupComboBox1;
    profession->setFocus();
    QTest::keyClick(profession, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), copies);
    QCOMPARE(copies->palette().color(QPalette::Base), FocusColours::focused());
    // Enter and Up move on as in every other box, the value stays as it was.
    QTest::keyClick(copies, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), profession);
    QCOMPARE(copies->value(), 0);
    QCOMPARE(copies->palette().color(QPalette::Base), FocusColours::left());
}

void TestEditorForm::typingStopsAtTheColumnLength()
{
    auto *surname = m_editor->DBEdit2;
    surname->selectAll();
    // The answer is prepared before the typing because the box opens during it. A single answer
    // covers all 50 characters in excess.
    m_platform.messages().answer(
        QStringLiteral("Attenzione «Cognome» contiene al massimo 100 caratteri: quelli in più non vengono scritti."), QMessageBox::Ok);
    // The selected "Rossi" is replaced by the first character, so the whole length of 100 is free:
    // 100 of the 150 stay.
    QTest::keyClicks(surname, QString(150, u'a'));
    QCOMPARE(surname->text().size(), 100);
    // Each edit takes the length of its own column.
    auto *note = m_editor->DBEdit3;
    // Despite the variable's name this is the box of Nome, not the memo.
    QCOMPARE(note->maxLength(), 100);
}

void TestEditorForm::pasteFromTheMenuIsTold_data()
{
    // The two columns are the length of the text pasted and whether the message is expected; the
    // limit of 100 lies between the two lengths used.
    QTest::addColumn<int>("pasted");
    QTest::addColumn<bool>("told");
    QTest::newRow("longer than the column: told, cut") << 150 << true;
    QTest::newRow("fits: nothing said") << 20 << false;
}

// "Incolla" of the right-button menu says what the paste key says.
void TestEditorForm::pasteFromTheMenuIsTold()
{
    QFETCH(int, pasted);
    QFETCH(bool, told);
    auto *surname = controlOf<DataEdit>(*m_editor, QStringLiteral("DBEdit2"));
    // The clipboard is filled before the menu is built, since a line edit's standard menu enables
    // Paste by what the clipboard holds at that moment, and triggering a disabled action does
    // nothing.
    QGuiApplication::clipboard()->setText(QString(pasted, u'b'));
    surname->setFocus();
    surname->selectAll();
    // The caller owns the menu, which is destroyed when the test ends, before cleanup() destroys
    // the edit.
    const std::unique_ptr<QMenu> menu(surname->contextMenu());
    QAction *paste = nullptr;
    // An action's text may carry its shortcut after a tab, so the part before the tab is compared,
    // with the translation Qt itself uses for line edits.
    for (QAction *action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste"))
            paste = action;
    QVERIFY(paste);
    if (told)
        m_platform.messages().answer(
            QStringLiteral("Attenzione «Cognome» contiene al massimo 100 caratteri: quelli in più non vengono scritti."),
            QMessageBox::Ok);
    paste->trigger();
    // 150 characters are cut to 100, while 20 arrive whole.
    QCOMPARE(surname->text(), QString(qMin(pasted, 100), u'b'));
    QCOMPARE(m_platform.messages().log().size(), told ? 1 : 0);
    m_editor->query()->cancel();
}

// A memo takes what its column holds, typed or pasted, and says so once;
// what was there before the paste stays whole.
void TestEditorForm::memoStopsAtTheColumnLength()
{
    // The memo is on the second page, and a control on a hidden page cannot take the focus.
    m_editor->pages()->setCurrentIndex(1);
    auto *note = controlOf<DataMemo>(*m_editor, QStringLiteral("DBMemo1"));
    note->setFocus();
    note->selectAll();
    QTest::keyClick(note, Qt::Key_Delete);
    QTest::keyClicks(note, QStringLiteral("abc"));
    // Two steps left from the end of "abc" put the cursor after the "a", so the paste lands inside
    // the text.
    QTest::keyClick(note, Qt::Key_Left);
    QTest::keyClick(note, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(QString(300, u'x'));
    m_platform.messages().answer(
        QStringLiteral("Attenzione «Note» contiene al massimo 255 caratteri: quelli in più non vengono scritti."), QMessageBox::Ok);
    note->paste(); // what the menu's "Incolla" and the paste key do
    // Three of the 255 characters are taken, so 252 of the 300 pasted go in: 1 + 252 + 2 = 255.
    // The "bc" after the cursor is not pushed out.
    QCOMPARE(note->toPlainText(), u'a' + QString(252, u'x') + QStringLiteral("bc"));
    // Typing past the end is stopped, without a second message.
    QTest::keyClicks(note, QStringLiteral("zz"));
    QCOMPARE(note->toPlainText().size(), 255);
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(m_editor->changed());
    m_editor->query()->cancel();
}

void TestEditorForm::aRefusalShowsThePageOfItsControl()
{
    auto *parish = m_editor->DBEdit4;
    QCOMPARE(m_editor->pages()->currentIndex(), 0);
    // The key goes straight to the control while the first page is still showing. The surname is
    // filled, so the parish is the one required row that can refuse.
    parish->selectAll();
    QTest::keyClick(parish, Qt::Key_Delete);
    QVERIFY(m_editor->changed());
    m_platform.messages().answer(QStringLiteral("Attenzione manca la Parrocchia"), QMessageBox::Ok);
    // "Indietro" tries to save: the empty row is refused, the window stays open and its page comes
    // forward.
    m_editor->spdIndietroClick();
    QVERIFY(m_editor->saveFailed());
    QVERIFY(m_editor->isVisible());
    QCOMPARE(m_editor->pages()->currentIndex(), 1);
    // The focus settles once the events left by the message box have been handled.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), parish);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    // Gives up the refused edit before cleanup() destroys the editor.
    m_editor->query()->cancel();
}

// Provides main() with a QApplication. The .moc included below is needed because the Q_OBJECT
// class is declared in a .cpp.
QTEST_MAIN(TestEditorForm)
#include "tst_forms_editorform.moc"
