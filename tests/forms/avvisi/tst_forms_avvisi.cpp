// The stored notices: the list with its text column, search, sorting and layout
// menu, the editor with its two required rows, "Aggiungi" left with "Annulla",
// and the launcher's "Avvisi". The notices are the test's own rows.

#include "Avvisi.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataGridModel.h"
#include "DataMemo.h"
#include "Dataset.h"
#include "FocusColours.h"
#include "FormsArchive.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmAvvisi.h"
#include "TfrmGrigliaAvvisi.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {

// A text longer than the grid shows: 100 letters, then what the grid leaves out.
const QString longText = QString(99, u'a') + QStringLiteral("è e il resto");

} // namespace

// The list and the editor are modal, so a test hands messages().window() a script under the
// window's name before the press that opens it. The script works the open window and closes it,
// and the press then returns. That is why results gathered inside a script are compared after the
// press. init() gives each test its own archive, so rows changed by one test do not reach the
// next.
class TestAvvisi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listAsTheUserSeesIt();
    void gridShowsTheTexts();
    void titleClickSortsButNotTheText();
    void search_data();
    void search();
    void editorAsTheUserSeesIt();
    void addLeftWithAnnullaLeavesNoRow();
    void requiredRows_data();
    void requiredRows();
    void unchangedNoticeIsNotStored();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void launcherEmptiesTheSearch();

private:
    QString value(const QString &sql) const { return m_archive->value(sql); }
    QStringList shownDescriptions() const;
    QString cell(int row, int column) const;
    void clickTitle(int column);

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    // Borrowed from m_archive, not owned. init() sets it again for each test, since the archive
    // behind it is rebuilt.
    Tform_DB *m_db = nullptr;
};

void TestAvvisi::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    // A QVERIFY that fails here leaves init() at once, and Qt Test then skips the test function.
    QVERIFY(m_archive->isValid());
    m_db = &m_archive->db();
    // The keys 1 to 3 are fixed here, so tests find a row added later with "Id > 3". The long text
    // can go into the statement as it is because it holds no apostrophe; 'Festa dell''oratorio'
    // needs its own doubled.
    m_archive->execute(QStringLiteral("insert into Avvisi (Id, Descrizione, Testo) values "
                                      "(1, 'Messa di Natale', 'La Messa della notte è alle 23.'), "
                                      "(2, 'Benedizione delle case', '%1'), "
                                      "(3, 'Festa dell''oratorio', 'Domenica pranzo insieme.')")
                           .arg(longText));
    // The rows were inserted by plain SQL, which the open dataset does not notice, so it is read
    // again before the windows are made on it.
    m_db->TableAvvisi->requery();
    createWindows(Avvisi::windowEntries(m_db));
}

void TestAvvisi::cleanup()
{
    // The windows are bound to the datasets of m_db, so they have to go before the archive is
    // released.
    destroyWindows(Avvisi::windowEntries(m_db));
    m_archive.reset();
    // QVERIFY2 shows its text when it fails: the failures of the scripted messages, one to a line.
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // A scripted answer or window that was not used up fails the test here. This catches an
    // expected question that did not come.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Keeps the row order of the grid's model, so that comparing the result checks the sorting as well
// as the filtering.
QStringList TestAvvisi::shownDescriptions() const
{
    QStringList shown;
    const DataGridModel *model = frmGrigliaAvvisi->DBGrid1->gridModel();
    for (int row = 0; row < model->rowCount(); ++row)
        shown.append(cell(row, 0));
    return shown;
}

// Reads the text from the grid's model and not from the field, because the two differ for a long
// text: the model gives 100 characters, the field's asString() all of them.
QString TestAvvisi::cell(int row, int column) const
{
    const DataGridModel *model = frmGrigliaAvvisi->DBGrid1->gridModel();
    return model->data(model->index(row, column)).toString();
}

void TestAvvisi::clickTitle(int column)
{
    QHeaderView *titles = frmGrigliaAvvisi->DBGrid1->horizontalHeader();
    // The click goes to the viewport, where a header receives its mouse events. The 10 pixels from
    // the section's left edge keep it off the border between two titles, where a press would begin
    // a resize instead of a sort.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(titles->sectionViewportPosition(column) + 10, titles->height() / 2));
}

void TestAvvisi::listAsTheUserSeesIt()
{
    TfrmGrigliaAvvisi &list = *frmGrigliaAvvisi;
    QCOMPARE(list.windowTitle(), QStringLiteral("Avvisi"));
    QCOMPARE(list.property("helpContext").toInt(), 2600);
    QCOMPARE(list.DBGrid1->dataSource(), m_db->SourceAvvisi);
    QCOMPARE(list.DBGrid1->columnCount(), 2);
    QCOMPARE(list.DBGrid1->columnField(0), QStringLiteral("Descrizione"));
    QCOMPARE(list.DBGrid1->columnField(1), QStringLiteral("Testo"));
    // The grid itself cannot be edited; a notice is changed through the editor window.
    QCOMPARE(list.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList buttons;
    for (const char *name : {"spdHelp", "spdRicarica", "spdIndietro", "spdElimina", "spdInserisci", "spdAvanti"}) {
        // findChild() gives null for a name that does not exist. The check below then stops the
        // test with that name, before the pointer is used.
        auto *button = list.findChild<PictureButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        buttons.append(button->text());
    }
    QCOMPARE(buttons, (QStringList{"Aiuto", "Ricarica", "Indietro", "Elimina", "Aggiungi", "Avanti"}));
    QCOMPARE(list.Label1->text(), QStringLiteral("Ricerca Per Descrizione"));

    // The layout menu on its key, which the start-up loads.
    GridLayoutMenu *menu = GridLayoutMenu::find(QStringLiteral("frmGrigliaAvvisi"));
    // Compares pointers: the menu registered under the name must be the very one the window holds.
    QCOMPARE(menu, list.layoutMenu);
    QCOMPARE(menu->grid(), list.DBGrid1);
    QVERIFY(GridLayoutMenu::startUpKeys().contains(menu->key()));
    QStringList items;
    // The actions are compared in menu order, so moving one entry fails the test as much as
    // renaming it.
    for (QAction *action : list.DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva Griglia", "Elimina Colonna", "Reset Griglia"}));

    // Over the whole screen at every showing.
    activate(list);
    QVERIFY(list.windowState() & Qt::WindowMaximized);
    list.hide();
    // Without this reset the window could still be maximized from the first showing, and the
    // second check would prove nothing.
    list.setWindowState(Qt::WindowNoState);
    activate(list);
    QVERIFY(list.windowState() & Qt::WindowMaximized);
}

void TestAvvisi::gridShowsTheTexts()
{
    // In order of description: Benedizione, Festa, Messa.
    activate(*frmGrigliaAvvisi);
    // The rows were inserted as Messa, Benedizione, Festa. Sorted by description, row 0 is Id 2,
    // row 1 is Id 3 and row 2 is Id 1, and the cells below are read by these positions.
    QCOMPARE(shownDescriptions(), (QStringList{"Benedizione delle case", "Festa dell'oratorio", "Messa di Natale"}));
    QCOMPARE(cell(1, 1), QStringLiteral("Domenica pranzo insieme."));
    QCOMPARE(cell(2, 1), QStringLiteral("La Messa della notte è alle 23."));
    // A longer text is cut at 100 characters, with no ellipsis, in every row
    // as the current row's display text shows it.
    QCOMPARE(cell(0, 1), longText.left(100));
    // Field 2 is the text: its whole value is compared with longText below.
    Field *text = m_db->TableAvvisi->field(2);
    // displayText() and asString() read the current row, so the long notice has to be made current
    // first.
    QVERIFY(m_db->TableAvvisi->locate(QStringLiteral("Id"), 2));
    QCOMPARE(text->displayText(), longText.left(100));
    // Only the display is cut. The stored value stays whole, which lets the editor show and save
    // the full text.
    QCOMPARE(text->asString(), longText);

    // A text of several lines shows them one after the other.
    m_archive->execute(QStringLiteral("update Avvisi set Testo = 'Carissimi,' || char(13, 10) || 'vi aspettiamo.' || char(10) || "
                                      "'Il parroco' where Id = 3"));
    // A reload keeps showing the texts.
    press(*frmGrigliaAvvisi, "spdRicarica");
    QCOMPARE(cell(0, 1), longText.left(100));
    // The pair char(13, 10) counts as one line break and gives one space, as the single char(10)
    // does.
    QCOMPARE(cell(1, 1), QStringLiteral("Carissimi, vi aspettiamo. Il parroco"));
}

void TestAvvisi::titleClickSortsButNotTheText()
{
    TfrmGrigliaAvvisi &list = *frmGrigliaAvvisi;
    activate(list);
    // The first click on a title sorts upwards and the second, below, turns the order round.
    clickTitle(0);
    QCOMPARE(list.query()->sort(), QStringLiteral("Descrizione ASC"));
    clickTitle(0);
    QCOMPARE(list.query()->sort(), QStringLiteral("Descrizione DESC"));
    QCOMPARE(shownDescriptions(), (QStringList{"Messa di Natale", "Festa dell'oratorio", "Benedizione delle case"}));
    // A click on the title of the text column leaves the sort as it was: neither the field nor the
    // direction changes.
    clickTitle(1);
    QCOMPARE(list.query()->sort(), QStringLiteral("Descrizione DESC"));
    // first() must not be called on an empty list, so an empty grid is reported here instead.
    QVERIFY(!shownDescriptions().isEmpty());
    QCOMPARE(shownDescriptions().first(), QStringLiteral("Messa di Natale"));
}

void TestAvvisi::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    // The filter adds a star to what was typed, so "me" finds what begins with it. "Messa di
    // Natale" is found although the typed letters are small.
    QTest::newRow("a beginning") << "me"
                                 << "Descrizione like 'me*'" << QStringList{"Messa di Natale"};
    // The filter puts the text between apostrophes, so one inside it is doubled: "Festa dell'"
    // becomes 'Festa dell''*'.
    QTest::newRow("an apostrophe, doubled") << "Festa dell'"
                                            << "Descrizione like 'Festa dell''*'" << QStringList{"Festa dell'oratorio"};
    // A star alone gives an empty filter, not 'like' with two stars, and so the whole list.
    QTest::newRow("a star shows all") << "*"
                                      << "" << QStringList{"Benedizione delle case", "Festa dell'oratorio", "Messa di Natale"};
    // With no match the list is left empty; the search does not fall back on showing every notice.
    QTest::newRow("nothing found") << "Zz"
                                   << "Descrizione like 'Zz*'" << QStringList{};
}

void TestAvvisi::search()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    TfrmGrigliaAvvisi &list = *frmGrigliaAvvisi;
    activate(list);
    // Typed key by key as a user would, and compared once the last key has been handled.
    QTest::keyClicks(list.Edit1, typed);
    QCOMPARE(list.query()->filter(), filter);
    QCOMPARE(shownDescriptions(), shown);
}

void TestAvvisi::editorAsTheUserSeesIt()
{
    TfrmAvvisi &editor = *frmAvvisi;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Avvisi"));
    QCOMPARE(editor.property("helpContext").toInt(), 2700);
    QCOMPARE(editor.DBEdit1->accessibleName(), QStringLiteral("Descrizione"));
    QCOMPARE(editor.DBMemo1->accessibleName(), QStringLiteral("Testo"));
    // "Avanti" opens the editor on the dataset's current row. Notice 2 is chosen for its long
    // text, which shows whether the editor gets more than the grid's 100 characters.
    QVERIFY(m_db->TableAvvisi->locate(QStringLiteral("Id"), 2));
    activate(*frmGrigliaAvvisi);
    m_platform.messages().window(QStringLiteral("frmAvvisi"), [&](QDialog &shown) {
        auto &opened = static_cast<TfrmAvvisi &>(shown);
        // "Annulla" is hidden for a notice that already exists; it is there when the editor was
        // opened by "Aggiungi".
        QVERIFY(!opened.spdAnnulla->isVisible());
        QCOMPARE(opened.DBEdit1->text(), QStringLiteral("Benedizione delle case"));
        // The whole text, not the grid's beginning of it.
        QCOMPARE(opened.DBMemo1->toPlainText(), longText);
        // Enter or Down in the description go to the text; the box with the
        // focus is aqua, the one left white again.
        opened.DBEdit1->setFocus();
        QCOMPARE(opened.DBEdit1->palette().color(QPalette::Base), FocusColours::focused());
        QTest::keyClick(opened.DBEdit1, Qt::Key_Return);
        QVERIFY(opened.DBMemo1->hasFocus());
        QCOMPARE(opened.DBMemo1->palette().color(QPalette::Base), FocusColours::focused());
        QCOMPARE(opened.DBEdit1->palette().color(QPalette::Base), FocusColours::left());
        // Enter has just moved the focus to the text, so it is put back before Down is tried.
        opened.DBEdit1->setFocus();
        QTest::keyClick(opened.DBEdit1, Qt::Key_Down);
        QVERIFY(opened.DBMemo1->hasFocus());
        // A right press in the text, from which one pastes, is a change.
        QVERIFY(!opened.changed());
        // The events go to the memo's viewport, which is where a scrolling text widget takes the
        // mouse. changed() was false just before, so the change comes from this press alone.
        QTest::mousePress(opened.DBMemo1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(opened.DBMemo1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(opened.changed());
        // The full stop has to land after the last letter, because the stored text is compared
        // with longText + '.'.
        opened.DBMemo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(opened.DBMemo1, QStringLiteral("."));
        press(opened, "spdIndietro");
    });
    press(*frmGrigliaAvvisi, "spdAvanti");
    // Read from the archive and not from the dataset: all of the long text was written back, not
    // its first 100 characters.
    QCOMPARE(value(QStringLiteral("select Testo from Avvisi where Id = 2")), longText + u'.');
}

void TestAvvisi::addLeftWithAnnullaLeavesNoRow()
{
    TfrmGrigliaAvvisi &list = *frmGrigliaAvvisi;
    activate(list);
    // A search is in force before "Aggiungi", and the new, still unnamed row would not match it.
    QTest::keyClicks(list.Edit1, QStringLiteral("Messa"));
    // Filled while the editor is open, because "Annulla" removes the row it describes.
    QString storedMeanwhile;
    m_platform.messages().window(QStringLiteral("frmAvvisi"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmAvvisi &>(shown);
        // Stored when the editor opened, with the search set aside so that the
        // new row is the one shown.
        storedMeanwhile =
            value(QStringLiteral("select count(*) || '/' || ifnull(max(Descrizione), 'null') from Avvisi where Id > 3"));
        // The filter is lifted but the search box keeps its "Messa", so what the box says and what
        // the list shows differ while the editor is open.
        QVERIFY(list.query()->filter().isEmpty());
        QCOMPARE(list.Edit1->text(), QStringLiteral("Messa"));
        QVERIFY(editor.spdAnnulla->isVisible());
        // A new notice counts as changed before anything is typed.
        QVERIFY(editor.changed());
        QCOMPARE(editor.DBEdit1->text(), QString());
        // Something is typed before "Annulla", so that the row must go even after an edit.
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Prima comunione"));
        press(editor, "spdAnnulla");
    });
    press(list, "spdInserisci");
    // One row beyond the three, its description a single space, which the editor shows as empty.
    // Had no row been stored, max() would give null and the text would be "0/null".
    QCOMPARE(storedMeanwhile, QStringLiteral("1/ "));
    QCOMPARE(value(QStringLiteral("select count(*) from Avvisi")), QStringLiteral("3"));
    // All three notices are listed, so the search "Messa", which matches one of them, was not
    // applied again.
    QCOMPARE(list.query()->recordCount(), 3);
    // The editor window is used again for the next notice, so the marks of an addition must be
    // cleared.
    QVERIFY(!frmAvvisi->spdAnnulla->isVisible());
    QVERIFY(!frmAvvisi->changed());
}

void TestAvvisi::requiredRows_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no description") << ""
                                    << "Il testo."
                                    << "Attenzione manca la Descrizione"
                                    << "DBEdit1";
    // With both missing, the description is asked for first, and a single message is shown.
    QTest::newRow("neither") << ""
                             << ""
                             << "Attenzione manca la Descrizione"
                             << "DBEdit1";
    QTest::newRow("no text") << "Cresime"
                             << ""
                             << "Attenzione manca il testo"
                             << "DBMemo1";
}

void TestAvvisi::requiredRows()
{
    QFETCH(QString, description);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    activate(*frmGrigliaAvvisi);
    m_platform.messages().window(QStringLiteral("frmAvvisi"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmAvvisi &>(shown);
        QTest::keyClicks(editor.DBEdit1, description);
        QTest::keyClicks(editor.DBMemo1, text);
        // The answer is scripted before the press, because the message box opens and closes while
        // the press is running.
        m_platform.messages().answer(message, QMessageBox::Ok);
        press(editor, "spdIndietro");
        // A refused save keeps the editor open with what was typed, and saveFailed() tells that
        // the closing was stopped.
        QVERIFY(editor.isVisible());
        QVERIFY(editor.saveFailed());
        // Lets a focus change that is still queued take effect before the focus is looked at.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // Corrected, it is stored and closes.
        if (editor.DBEdit1->text().isEmpty())
            QTest::keyClicks(editor.DBEdit1, QStringLiteral("Cresime"));
        // Only the box left empty is filled, so "Il testo." or "Cresime" from the data row is
        // kept, and the three rows all end as "Cresime/Il testo.".
        if (editor.DBMemo1->toPlainText().isEmpty())
            QTest::keyClicks(editor.DBMemo1, QStringLiteral("Il testo."));
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    press(*frmGrigliaAvvisi, "spdInserisci");
    // One message in all: the second "Indietro", with both boxes filled, asked nothing.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(value(QStringLiteral("select Descrizione || '/' || Testo from Avvisi where Id > 3")),
             QStringLiteral("Cresime/Il testo."));
}

void TestAvvisi::unchangedNoticeIsNotStored()
{
    // Another computer changed the notice meanwhile: an editor left untouched
    // writes nothing over it.
    QVERIFY(m_db->TableAvvisi->locate(QStringLiteral("Id"), 1));
    // Written by SQL after the row was made current and without a requery, as another computer
    // would do it. An editor that saved on closing could put the old text back.
    m_archive->execute(QStringLiteral("update Avvisi set Testo = 'Cambiato altrove' where Id = 1"));
    activate(*frmGrigliaAvvisi);
    m_platform.messages().window(QStringLiteral("frmAvvisi"), [&](QDialog &shown) { press(shown, "spdIndietro"); });
    press(*frmGrigliaAvvisi, "spdAvanti");
    QCOMPARE(value(QStringLiteral("select Testo from Avvisi where Id = 1")), QStringLiteral("Cambiato altrove"));
}

void TestAvvisi::deleteAsksFirst_data()
{
    // The button travels as an int and is cast back in the test; "left" is the count of rows
    // remaining, as text because value() returns text.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << "0";
    QTest::newRow("no") << int(QMessageBox::No) << "1";
}

void TestAvvisi::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    // "Elimina" works on the current row, so the notice to delete is made current first.
    QVERIFY(m_db->TableAvvisi->locate(QStringLiteral("Id"), 3));
    activate(*frmGrigliaAvvisi);
    m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare il tipo di avviso ?"),
                                 QMessageBox::StandardButton(answer));
    press(*frmGrigliaAvvisi, "spdElimina");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(value(QStringLiteral("select count(*) from Avvisi where Id = 3")), left);

    // An empty list asks nothing.
    m_archive->execute(QStringLiteral("delete from Avvisi"));
    // The reload lets the list see that the table is now empty; "Elimina" then has no row to ask
    // about.
    press(*frmGrigliaAvvisi, "spdRicarica");
    press(*frmGrigliaAvvisi, "spdElimina");
    // Still the one question from the first deletion.
    QCOMPARE(m_platform.messages().log().size(), 1);
}

void TestAvvisi::launcherEmptiesTheSearch()
{
    TfrmGrigliaAvvisi &list = *frmGrigliaAvvisi;
    // setText() also sets the filter, although the window is not shown yet: the next line already
    // counts one record.
    list.Edit1->setText(QStringLiteral("Festa"));
    QCOMPARE(list.query()->recordCount(), 1);
    // Stays -1 if the script does not run, which differs from a real count.
    int shownRows = -1;
    m_platform.messages().window(QStringLiteral("frmGrigliaAvvisi"), [&](QDialog &shown) {
        shownRows = list.query()->recordCount();
        // Leaves "Festa dell" in the box, so there is a text and a filter to be emptied on
        // closing.
        QTest::keyClicks(list.Edit1, QStringLiteral(" dell"));
        press(shown, "spdIndietro");
    });
    // Returns once the script has closed the list, so the lines below see the state after the
    // emptying.
    apriAvvisi();
    // Opened as it was left; emptied and unfiltered afterwards.
    QCOMPARE(shownRows, 1);
    QCOMPARE(list.Edit1->text(), QString());
    QVERIFY(m_db->TableAvvisi->filter().isEmpty());
    QCOMPARE(m_db->TableAvvisi->recordCount(), 3);
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so its .moc has to be
// included after it.
QTEST_MAIN(TestAvvisi)
#include "tst_forms_avvisi.moc"
