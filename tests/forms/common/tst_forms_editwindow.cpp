// The edit window pattern on the simple tables' real editors, opened from their
// lists through the seam: the changed flag, the required description, the
// implicit save of "Indietro", "Annulla" for a row just added.

#include "DataEdit.h"
#include "DataGrid.h"
#include "FormsArchive.h"
#include "PictureButton.h"
#include "SimpleEditWindow.h"
#include "SimpleListWindow.h"
#include "SimpleTableCases.h"
#include "SimpleTableWindows.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QtTest>

// The windows belong to the simple tables' own create and destroy functions, not to this class, so
// init() and cleanup() must keep them in step with the archive. A test presses a button in a list,
// works in the editor through a script, then looks at the archive by SQL, so that it sees what was
// really stored and not what a control shows.
class TestEditWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void unchangedRecordStoresNothing();
    void changedRecordIsStored();
    void emptyNewRecordRefusedThenAnnulla_data();
    void emptyNewRecordRefusedThenAnnulla();
    void singleBlankDescription_data();
    void singleBlankDescription();
    void leftSelectionIsNoChangeRightPressIs();
    void storeRefusedByTheArchiveKeepsWhatWasTyped();
    void closeBox_data();
    void closeBox();
    void escapeIsNothing();
    void textLongerThanItsColumnIsToldOnce();

private:
    using Script = std::function<void(SimpleEditWindow &)>;
    // Opens the editor from its list ("Avanti" or "Aggiungi") and runs the script in it.
    void openEditor(SimpleTableId id, const char *button, Script script);
    // Valid between init() and cleanup() alone, as the window is dereferenced without a check.
    SimpleListWindow &list(SimpleTableId id = SimpleTableId::Professioni) const { return *simpleListWindow(id); }
    int rows(SimpleTableId id) const;

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
};

// The windows go first, because they were made on the archive that the assignment below destroys.
// cleanup() leaves that archive alive, so this order matters on each run after the first.
void TestEditWindow::init()
{
    m_platform.reset();
    destroySimpleTableWindows();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    createSimpleTableWindows(m_archive->db());
}

void TestEditWindow::cleanup()
{
    destroySimpleTableWindows();
    // An answer or a window still waiting means that something the test expected never appeared.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Counts in the archive, not in the dataset, so a row added but not yet stored is not included.
int TestEditWindow::rows(SimpleTableId id) const
{
    return m_archive->value(QStringLiteral("select count(*) from ") + simpleTableCase(id).table).toInt();
}

void TestEditWindow::openEditor(SimpleTableId id, const char *button, Script script)
{
    activate(list(id));
    // The script is registered before the button is pressed, because the editor opens and is used
    // within that press. The cast is not checked: the name must be that of a SimpleEditWindow.
    // Copying the script does not copy what it captured by reference, so the test's locals must
    // last until openEditor() returns.
    m_platform.messages().window(QString::fromUtf8(simpleTableCase(id).editorName),
                                 [script](QDialog &shown) { script(static_cast<SimpleEditWindow &>(shown)); });
    press(list(id), button);
}

void TestEditWindow::unchangedRecordStoresNothing()
{
    // Starts false, so the test also fails if the editor never opens and the script never runs. A
    // QVERIFY inside the script leaves the script alone, not the test.
    bool closed = false;
    openEditor(SimpleTableId::Professioni, "spdAvanti", [&](SimpleEditWindow &editor) {
        QVERIFY(!editor.changed());
        // "Annulla" is not offered on a stored record that has not been touched.
        QVERIFY(!editor.spdAnnulla->isVisible());
        press(editor, "spdIndietro");
        closed = !editor.isVisible();
    });
    QVERIFY(closed);
    QVERIFY(m_platform.messages().log().isEmpty());
    // A stored record stays in edit state; this one was never stored.
    QCOMPARE(list().query()->state(), Dataset::State::Browse);
}

void TestEditWindow::changedRecordIsStored()
{
    // The list opens its current row, so the row is chosen first: "Insegnante" is the one with Id
    // 3 read back below.
    list().query()->locate(QStringLiteral("Descrizione"), QStringLiteral("Insegnante"));
    openEditor(SimpleTableId::Professioni, "spdAvanti", [&](SimpleEditWindow &editor) {
        editor.DBEdit2->selectAll();
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("Docente"));
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_archive->value(QStringLiteral("select Descrizione from Professioni where Id = 3")), QStringLiteral("Docente"));
    // The editor object outlives its closing, so its flag can still be asked: storing has cleared
    // it.
    QVERIFY(!simpleEditWindow(SimpleTableId::Professioni)->changed());
    // The grid shows the new text with no reload.
    QCOMPARE(list().DBGrid1->currentIndex().data().toString(), QStringLiteral("Docente"));
}

void TestEditWindow::emptyNewRecordRefusedThenAnnulla_data()
{
    addSimpleTableRows();
}

// Runs for each table added by the data function. The empty description is refused once, "Annulla"
// drops the new row, and the count must be back to what it was before.
void TestEditWindow::emptyNewRecordRefusedThenAnnulla()
{
    QFETCH(SimpleTableId, id);
    const int before = rows(id);
    openEditor(id, "spdInserisci", [&](SimpleEditWindow &editor) {
        // Prepared inside the script, just before the press that brings up the box.
        m_platform.messages().answer(QStringLiteral("Attenzione manca la Descrizione"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QVERIFY(editor.saveFailed());
        // The editor is active again once the box has given the activation back.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), editor.DBEdit2);
        press(editor, "spdAnnulla");
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(m_platform.messages().log().size(), 1);
    const Message refusal = m_platform.messages().log().constFirst();
    QCOMPARE(refusal.caption, QString::fromUtf8(simpleTableCase(id).errorCaption));
    QCOMPARE(refusal.buttons, QMessageBox::Ok);
    // Neither the refused save nor "Annulla" leaves an empty row behind.
    QCOMPARE(rows(id), before);

    // The refusal does not follow the editor to the next record it opens.
    bool closed = false;
    openEditor(id, "spdAvanti", [&](SimpleEditWindow &editor) {
        press(editor, "spdIndietro");
        closed = !editor.isVisible();
    });
    QVERIFY(closed);
    // Still the one message from before: the second editor closed without a refusal.
    QCOMPARE(m_platform.messages().log().size(), 1);
}

void TestEditWindow::singleBlankDescription_data()
{
    addSimpleTableRows();
}

// What one blank does depends on the table. Where it is refused, the editor stays, "Annulla" drops
// the row and the count is 0; where it is accepted, the editor closes and the count is 1.
void TestEditWindow::singleBlankDescription()
{
    QFETCH(SimpleTableId, id);
    const bool accepted = simpleTableCase(id).blankAccepted;
    const QString table = simpleTableCase(id).table;
    openEditor(id, "spdInserisci", [&](SimpleEditWindow &editor) {
        if (!accepted)
            m_platform.messages().answer(QStringLiteral("Attenzione manca la Descrizione"), QMessageBox::Ok);
        QTest::keyClicks(editor.DBEdit2, QStringLiteral(" "));
        press(editor, "spdIndietro");
        QCOMPARE(editor.isVisible(), !accepted);
        // The script has to close an editor that was refused, or it would stay open when the
        // script ends.
        if (editor.isVisible())
            press(editor, "spdAnnulla");
    });
    QCOMPARE(m_archive->value(QStringLiteral("select count(*) from %1 where Descrizione = ' '").arg(table)),
             accepted ? QStringLiteral("1") : QStringLiteral("0"));
    // Checks the table of cases itself: the calendar types must be the single case marked as
    // accepting a blank.
    QCOMPARE(accepted, id == SimpleTableId::TipologiaCalendario);
}

void TestEditWindow::leftSelectionIsNoChangeRightPressIs()
{
    // Starts with the wrong value, as changedByRightPress does below, so a script that never runs
    // fails the test.
    bool changedBySelecting = true;
    openEditor(SimpleTableId::Professioni, "spdAvanti", [&](SimpleEditWindow &editor) {
        // Two ways to select with the left button: a double click, then a drag from x = 2 to x =
        // 50.
        QTest::mouseDClick(editor.DBEdit2, Qt::LeftButton, Qt::NoModifier, QPoint(15, 8));
        QTest::mousePress(editor.DBEdit2, Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
        QTest::mouseMove(editor.DBEdit2, QPoint(50, 8));
        QTest::mouseRelease(editor.DBEdit2, Qt::LeftButton, Qt::NoModifier, QPoint(50, 8));
        changedBySelecting = editor.changed();
        press(editor, "spdIndietro");
    });
    QVERIFY(!changedBySelecting);
    // Browse shows that "Indietro" stored nothing; after the right press the same question gives
    // Edit.
    QCOMPARE(list().query()->state(), Dataset::State::Browse);

    bool changedByRightPress = false;
    openEditor(SimpleTableId::Professioni, "spdAvanti", [&](SimpleEditWindow &editor) {
        // The text is not touched: the press of the right button is enough to set the flag, and
        // "Indietro" then stores the record.
        QTest::mousePress(editor.DBEdit2, Qt::RightButton, Qt::NoModifier, QPoint(15, 8));
        QTest::mouseRelease(editor.DBEdit2, Qt::RightButton, Qt::NoModifier, QPoint(15, 8));
        changedByRightPress = editor.changed();
        press(editor, "spdIndietro");
    });
    QVERIFY(changedByRightPress);
    // Stored: the record stays in edit state on the same row, the flag is clear.
    QCOMPARE(list().query()->state(), Dataset::State::Edit);
    QVERIFY(!simpleEditWindow(SimpleTableId::Professioni)->changed());
}

// Follows a refused store to its end: two refusals that keep the typed text, a change given up,
// and then the list used again to show that the refusal left nothing blocked.
void TestEditWindow::storeRefusedByTheArchiveKeepsWhatWasTyped()
{
    // Another computer changed the record since it was read: the store is refused.
    m_archive->execute(QStringLiteral("update Professioni set Descrizione = 'Casalinga/o' where Id = 1"));
    openEditor(SimpleTableId::Professioni, "spdAvanti", [&](SimpleEditWindow &editor) {
        // The expected text assumes that the editor opens with the cursor at the end and nothing
        // selected, so the keys add to the description.
        const QString typed = editor.DBEdit2->text() + QStringLiteral(" a tempo pieno");
        QTest::keyClicks(editor.DBEdit2, QStringLiteral(" a tempo pieno"));
        // No text is given here, as the start of the message is checked after the script.
        m_platform.messages().answer(QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QVERIFY(editor.saveFailed());
        QVERIFY(editor.changed());
        QCOMPARE(editor.DBEdit2->text(), typed);
        // Trying again is refused again, with the text still there.
        m_platform.messages().answer(QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.DBEdit2->text(), typed);
        // The user gives up the change: nothing of it is stored.
        m_platform.messages().answer(QStringLiteral("Salvare le modifiche?"), QMessageBox::No);
        editor.close();
        QVERIFY(!editor.isVisible());
    });
    // Two refusals and the question asked on closing.
    QCOMPARE(m_platform.messages().log().size(), 3);
    const Message refusal = m_platform.messages().log().constFirst();
    QVERIFY2(refusal.text.startsWith(QStringLiteral("Attenzione: il record non è stato salvato.\n")), qPrintable(refusal.text));
    QCOMPARE(refusal.caption, QStringLiteral("Messaggio di errore"));
    // The other computer's text stands: neither attempt wrote over it.
    QCOMPARE(m_archive->value(QStringLiteral("select Descrizione from Professioni where Id = 1")), QStringLiteral("Casalinga/o"));

    // The list goes on working: it reloads, opens and adds.
    press(list(), "spdRicarica");
    // Placed again by Id, since the description has changed and the reload may have moved the
    // current row.
    QVERIFY(m_archive->db().TableProfessioni->locate(QStringLiteral("Id"), 1));
    QCOMPARE(list().DBGrid1->currentIndex().data().toString(), QStringLiteral("Casalinga/o"));
    bool closed = false;
    openEditor(SimpleTableId::Professioni, "spdAvanti", [&](SimpleEditWindow &editor) {
        press(editor, "spdIndietro");
        closed = !editor.isVisible();
    });
    QVERIFY(closed);
    const int before = rows(SimpleTableId::Professioni);
    openEditor(SimpleTableId::Professioni, "spdInserisci", [&](SimpleEditWindow &editor) {
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("Fabbro"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(rows(SimpleTableId::Professioni), before + 1);
    // The reload, the reopening and the new row brought up no further message.
    QCOMPARE(m_platform.messages().log().size(), 3);
}

// Covers the three answers for a new record, Yes and No for a changed one, and a record left as it
// was, where no question comes.
void TestEditWindow::closeBox_data()
{
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("typed");
    // The answer to "Salvare le modifiche?"; NoButton when nothing is asked.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stays");
    // How many rows the table gains, which is also how many "Fabbro" are found afterwards.
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("stored"); // the first row's description afterwards

    QTest::newRow("new, Sì is Indietro") << QByteArray("spdInserisci") << "Fabbro" << int(QMessageBox::Yes) << false << 1
                                         << "Casalinga";
    QTest::newRow("new, No is Annulla") << QByteArray("spdInserisci") << "Fabbro" << int(QMessageBox::No) << false << 0
                                        << "Casalinga";
    QTest::newRow("new, Annulla stays") << QByteArray("spdInserisci") << "Fabbro" << int(QMessageBox::Cancel) << true << 0
                                        << "Casalinga";
    QTest::newRow("unchanged closes as Indietro")
        << QByteArray("spdAvanti") << "" << int(QMessageBox::NoButton) << false << 0 << "Casalinga";
    // The "!" is typed after the text already there, so "Casalinga" becomes "Casalinga!" when
    // stored.
    QTest::newRow("changed, Sì stores") << QByteArray("spdAvanti") << "!" << int(QMessageBox::Yes) << false << 0 << "Casalinga!";
    QTest::newRow("changed, No undoes") << QByteArray("spdAvanti") << "!" << int(QMessageBox::No) << false << 0 << "Casalinga";
}

// The window manager's close box (or Alt+F4) on an editor.
void TestEditWindow::closeBox()
{
    QFETCH(QByteArray, opened);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(int, added);
    QFETCH(QString, stored);
    // Gives the first row a known text, so the "Casalinga!" expected by one case can come from its
    // own typing alone. The update goes beside the dataset, hence the reload that follows.
    m_archive->execute(QStringLiteral("update Professioni set Descrizione = 'Casalinga' where Id = 1"));
    press(list(), "spdRicarica");
    QVERIFY(m_archive->db().TableProfessioni->locate(QStringLiteral("Id"), 1));
    const int before = rows(SimpleTableId::Professioni);
    openEditor(SimpleTableId::Professioni, opened.constData(), [&](SimpleEditWindow &editor) {
        QTest::keyClicks(editor.DBEdit2, typed);
        // With NoButton nothing is prepared, and the log must stay empty.
        if (answer != QMessageBox::NoButton)
            m_platform.messages().answer(QStringLiteral("Salvare le modifiche?"), QMessageBox::StandardButton(answer));
        editor.close();
        QCOMPARE(editor.isVisible(), stays);
        if (stays) {
            // The text equals what was typed because the one case that stays is a new record,
            // whose box began empty. A stored record would show its description before it.
            QCOMPARE(editor.DBEdit2->text(), typed);
            press(editor, "spdAnnulla");
        }
    });
    if (answer != QMessageBox::NoButton) {
        const Message asked = m_platform.messages().log().constFirst();
        QCOMPARE(asked.caption, QStringLiteral("Messaggio di avviso"));
        // The same three buttons are offered for a new record and for a changed one.
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(m_platform.messages().log().size(), answer == QMessageBox::NoButton ? 0 : 1);
    QCOMPARE(rows(SimpleTableId::Professioni), before + added);
    QCOMPARE(m_archive->value(QStringLiteral("select count(*) from Professioni where Descrizione = 'Fabbro'")),
             QString::number(added));
    // For a new record this shows that the first row was not written in its place.
    QCOMPARE(m_archive->value(QStringLiteral("select Descrizione from Professioni where Id = 1")), stored);
}

// Escape closes a QDialog by default. Here it must neither close the editor nor ask anything, and
// the record must still take text and be stored.
void TestEditWindow::escapeIsNothing()
{
    const int before = rows(SimpleTableId::Professioni);
    openEditor(SimpleTableId::Professioni, "spdInserisci", [&](SimpleEditWindow &editor) {
        QTest::keyClick(editor.DBEdit2, Qt::Key_Escape);
        QVERIFY(editor.isVisible());
        QVERIFY(m_platform.messages().log().isEmpty());
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("Fabbro"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(rows(SimpleTableId::Professioni), before + 1);
}

void TestEditWindow::textLongerThanItsColumnIsToldOnce()
{
    const QString hundred(100, u'x');
    openEditor(SimpleTableId::Professioni, "spdInserisci", [&](SimpleEditWindow &editor) {
        QTest::keyClicks(editor.DBEdit2, hundred);
        // Exactly 100 characters fit, so nothing is said yet.
        QVERIFY(m_platform.messages().log().isEmpty());
        m_platform.messages().answer(QStringLiteral("Attenzione «Descrizione» contiene al massimo 100 caratteri: quelli in "
                                                    "più non vengono scritti."),
                                     QMessageBox::Ok);
        // The "y" would be the 101st character and brings up the message; the "z" is dropped
        // without another.
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("yz"));
        QCOMPARE(editor.DBEdit2->text(), hundred);
        // A character typed over a selection fits, and says nothing.
        editor.DBEdit2->setSelection(0, 1);
        // One character goes and one comes, so the length stays 100 and the limit is not passed.
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("a"));
        QCOMPARE(editor.DBEdit2->text(), QStringLiteral("a") + hundred.mid(1));
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_platform.messages().log().size(), 1);
    QCOMPARE(m_platform.messages().log().constFirst().caption, QStringLiteral("Messaggio di avviso"));
    // The row stored is the "a" followed by the 99 characters left of the hundred.
    QCOMPARE(m_archive->value(QStringLiteral("select count(*) from Professioni where Descrizione = 'a%1'").arg(hundred.mid(1))),
             QStringLiteral("1"));
}

QTEST_MAIN(TestEditWindow)
#include "tst_forms_editwindow.moc"
