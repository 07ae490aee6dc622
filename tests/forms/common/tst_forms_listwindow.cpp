// The list window pattern on the simple tables' real windows: search, reload,
// delete, open and add, with the editor shown modally through the seam.

#include "DataEdit.h"
#include "DataGrid.h"
#include "FormsArchive.h"
#include "Messages.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "PictureButton.h"
#include "SimpleEditWindow.h"
#include "SimpleListWindow.h"
#include "SimpleTableCases.h"
#include "SimpleTableWindows.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QLineEdit>
#include <QtTest>

// Works the shared list and editor windows through their buttons, search box and grid, and
// compares three views of the result: the dataset's current row, the grid and the table read by
// SQL. Windows and message boxes are modal, so a test queues the callback or answer before the
// press that brings them up, and the press returns when they are closed. The queue, the log of
// messages and the names of opened windows live in m_platform. init gives each test a fresh
// archive and new windows, and most tests work on the professions, which start with six rows.
class TestListWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void search_data();
    void search();
    void reloadShowsTheArchivesRows();
    void emptyListOpensNothingAndAsksNothing();
    void openShowsTheEditorOnTheCurrentRow();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteMovesTheCursor_data();
    void deleteMovesTheCursor();
    void addWhileSearchingThenAnnulla_data();
    void addWhileSearchingThenAnnulla();
    void addAndDescribe();
    void addRefusedByTheArchiveOpensNothing();
    void errorsReachTheStandardErrorBox();

private:
    SimpleListWindow &list(SimpleTableId id = SimpleTableId::Professioni) const { return *simpleListWindow(id); }
    // Reads the dataset's cursor and not the grid's, so a test can compare the two and notice when
    // they drift apart.
    QString current(SimpleTableId id = SimpleTableId::Professioni) const;
    // Counts in the table itself; a search in the list does not change the figure.
    int rows(SimpleTableId id) const;

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
};

void TestListWindow::init()
{
    m_platform.reset();
    // Windows first, archive second: the windows use datasets that belong to the archive about to
    // be replaced.
    destroySimpleTableWindows();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    createSimpleTableWindows(m_archive->db());
}

void TestListWindow::cleanup()
{
    destroySimpleTableWindows();
    // An answer or callback left over means that a box or window the test expected did not appear.
    QCOMPARE(m_platform.messages().pending(), 0);
}

QString TestListWindow::current(SimpleTableId id) const
{
    return list(id).query()->fieldByName(QStringLiteral("Descrizione"))->asString();
}

int TestListWindow::rows(SimpleTableId id) const
{
    return m_archive->value(QStringLiteral("select count(*) from ") + simpleTableCase(id).table).toInt();
}

void TestListWindow::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    // The six starting rows and the one that the test inserts, in the order the list shows them.
    const QStringList all = {"Casalinga", "Impiegato/a", "Insegnante", "L'artigiano", "Operaio/a", "Pensionato/a", "Studente/ssa"};
    QTest::newRow("empty") << "" << all;
    QTest::newRow("a star alone") << "*" << all;
    QTest::newRow("a prefix") << "In" << QStringList{"Insegnante"};
    QTest::newRow("case does not matter") << "pEN" << QStringList{"Pensionato/a"};
    // The apostrophe is also the quote of the filter's text, so it has to reach the filter as an
    // ordinary character.
    QTest::newRow("an apostrophe") << "L'" << QStringList{"L'artigiano"};
    // The star stands for any run of characters and the end stays open: Insegnante matches by I,
    // "nsegn", a, with "nte" left over.
    QTest::newRow("a star inside") << "I*a" << QStringList{"Impiegato/a", "Insegnante"};
    // The text occurs inside "Insegnante" but not at its start, and the search is tied to the
    // start.
    QTest::newRow("not a prefix") << "segnante" << QStringList{};
}

void TestListWindow::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    m_archive->execute(QStringLiteral("insert into Professioni (Descrizione) values ('L''artigiano')"));
    // The row was added by SQL, so the open dataset does not have it until it is read again.
    list().query()->requery();
    activate(list());

    // The keys arrive one at a time, so the list is also searched for the texts on the way, such
    // as "I" and "I*" before "I*a".
    QTest::keyClicks(list().Edit1, text);

    QStringList rowsShown;
    const QAbstractItemModel *model = list().DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rowsShown.append(model->index(row, 0).data().toString());
    QCOMPARE(rowsShown, shown);
}

void TestListWindow::reloadShowsTheArchivesRows()
{
    activate(list());
    QTest::keyClicks(list().Edit1, QStringLiteral("F"));
    // No starting profession begins with F, so whatever shows up later comes from the reload.
    QCOMPARE(list().query()->recordCount(), 0);
    m_archive->execute(QStringLiteral("insert into Professioni (Descrizione) values ('Fabbro')"));
    m_archive->execute(QStringLiteral("insert into Professioni (Descrizione) values ('Muratore')"));

    press(list(), "spdRicarica");

    // The reload reads both new rows and keeps the search: "Fabbro" matches F, "Muratore" stays
    // hidden.
    QCOMPARE(list().query()->recordCount(), 1);
    QCOMPARE(current(), QStringLiteral("Fabbro"));
}

void TestListWindow::emptyListOpensNothingAndAsksNothing()
{
    activate(list());
    // Matches nothing, so the list has no current row for the three commands that follow.
    QTest::keyClicks(list().Edit1, QStringLiteral("Zz"));
    press(list(), "spdAvanti");
    // The point lies where rows would be if there were any; the double click must not open the
    // editor on nothing.
    QTest::mouseDClick(list().DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    press(list(), "spdElimina");
    // No window and no answer was queued, and neither is asked for: the commands stop before the
    // editor and before the question.
    QVERIFY(m_platform.messages().windows().isEmpty());
    QVERIFY(m_platform.messages().log().isEmpty());
    QCOMPARE(rows(SimpleTableId::Professioni), 6);
}

void TestListWindow::openShowsTheEditorOnTheCurrentRow()
{
    activate(list());
    list().query()->locate(QStringLiteral("Descrizione"), QStringLiteral("Operaio/a"));
    QString shown;
    // Shared by both openings. It copies the text while the editor is open and then closes it,
    // which lets the waiting press or double click return.
    const auto readEditor = [&](QDialog &editor) {
        shown = static_cast<SimpleEditWindow &>(editor).DBEdit2->text();
        press(editor, "spdIndietro");
    };
    // One queued callback serves one window, which is why the second opening queues it again.
    m_platform.messages().window(QStringLiteral("frmModificaProfessioni"), readEditor);
    press(list(), "spdAvanti");
    QCOMPARE(shown, QStringLiteral("Operaio/a"));

    // A double click on a row opens the editor on that row.
    m_platform.messages().window(QStringLiteral("frmModificaProfessioni"), readEditor);
    // Index 1 is "Impiegato/a", while the cursor still stands on "Operaio/a"; the double click has
    // to move the cursor before the editor opens.
    const QRect second = list().DBGrid1->visualRect(list().DBGrid1->model()->index(1, 0));
    QTest::mouseDClick(list().DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(shown, QStringLiteral("Impiegato/a"));
}

void TestListWindow::deleteAsksFirst_data()
{
    QTest::addColumn<SimpleTableId>("id");
    QTest::addColumn<QString>("question");
    // Paired by position with simpleTableCases, so both must keep the same order and length. The
    // space before the question mark is missing for the Qualifica and is part of the expected
    // text.
    const QStringList questions = {"Sei sicuro di voler eliminare la Professione ?", "Sei sicuro di voler eliminare la Qualifica?",
                                   "Sei sicuro di voler eliminare lo Stato civile ?", "Sei sicuro di voler eliminare la Diocesi ?",
                                   "Sei sicuro di voler eliminare la tipologia di Calendario ?"};
    for (int i = 0; i < simpleTableCases().size(); ++i)
        QTest::newRow(qPrintable(simpleTableCases().at(i).name)) << simpleTableCases().at(i).id << questions.at(i);
}

void TestListWindow::deleteAsksFirst()
{
    QFETCH(SimpleTableId, id);
    QFETCH(QString, question);
    const int before = rows(id);
    activate(list(id));
    // Given with the expected wording, so the question itself is under test along with the reply.
    // The refusal comes first and must leave the row count as it was.
    m_platform.messages().answer(question, QMessageBox::No);
    press(list(id), "spdElimina");
    QCOMPARE(rows(id), before);

    m_platform.messages().answer(question, QMessageBox::Yes);
    press(list(id), "spdElimina");
    QCOMPARE(rows(id), before - 1);
    // Two questions have been logged by now; this is the one answered with Yes.
    const Message asked = m_platform.messages().log().constLast();
    QCOMPARE(asked.caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
}

void TestListWindow::deleteMovesTheCursor_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("after");
    // The first row has none before it, so the cursor goes to the one that follows.
    QTest::newRow("the first row") << "Casalinga" << "Impiegato/a";
    // Otherwise it goes to the row before: Insegnante stands just above Operaio/a in the list.
    QTest::newRow("a later row") << "Operaio/a" << "Insegnante";
    QTest::newRow("the last row") << "Studente/ssa" << "Pensionato/a";
}

void TestListWindow::deleteMovesTheCursor()
{
    QFETCH(QString, deleted);
    QFETCH(QString, after);
    activate(list());
    const QAbstractItemModel *model = list().DBGrid1->model();
    int row = 0;
    // Finds the row by its text; the loop ends on a match, so the data must name a profession that
    // is in the list.
    while (model->index(row, 0).data().toString() != deleted)
        ++row;
    // A real click selects the row, so grid and dataset both stand on it before the deletion.
    QTest::mouseClick(list().DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list().DBGrid1->visualRect(model->index(row, 0)).center());
    m_platform.messages().answer(QMessageBox::Yes);

    press(list(), "spdElimina");

    QCOMPARE(current(), after);
    // The grid's selection must follow the dataset, or the next command would act on a row other
    // than the one highlighted.
    QCOMPARE(list().DBGrid1->currentIndex().data().toString(), after);
    QCOMPARE(m_archive->value(QStringLiteral("select count(*) from Professioni where Descrizione = '%1'").arg(deleted)),
             QStringLiteral("0"));
}

void TestListWindow::addWhileSearchingThenAnnulla_data()
{
    addSimpleTableRows();
}

void TestListWindow::addWhileSearchingThenAnnulla()
{
    QFETCH(SimpleTableId, id);
    const SimpleTableCase &c = simpleTableCase(id);
    const int before = rows(id);
    SimpleListWindow &window = list(id);
    activate(window);
    // Leaves a search active, so that the add has a filter to remove.
    QTest::keyClicks(window.Edit1, c.prefix);
    QCOMPARE(window.query()->recordCount(), c.prefixRows);

    // Runs inside the press on spdInserisci further down, while the editor is open, so it sees the
    // state between adding and cancelling.
    m_platform.messages().window(QString::fromUtf8(simpleTableCase(id).editorName), [&](QDialog &shown) {
        auto &editor = static_cast<SimpleEditWindow &>(shown);
        QVERIFY(editor.spdAnnulla->isVisible());
        // A new record counts as changed before anything is typed.
        QVERIFY(editor.changed());
        QCOMPARE(editor.DBEdit2->text(), QString());
        // The filter went, so that the new row is visible; it is stored already.
        QCOMPARE(window.query()->recordCount(), before + 1);
        QCOMPARE(rows(id), before + 1);
        // Both count from zero, so equal numbers mean that the grid highlights the dataset's
        // current row, the new one.
        QCOMPARE(window.DBGrid1->currentIndex().row(), window.query()->recNo());
        // The row is already in the table, so cancelling has to delete it and not just drop an
        // unsaved edit.
        press(editor, "spdAnnulla");
    });
    press(window, "spdInserisci");

    QCOMPARE(rows(id), before);
    // All rows are back and not just the prefixRows of the search: cancelling does not restore the
    // filter, although the typed text stays in the box.
    QCOMPARE(window.query()->recordCount(), before);
    QCOMPARE(window.Edit1->text(), c.prefix);
    // The editor is closed by now, so isVisible would be false in any case; isVisibleTo tells
    // whether the button itself was hidden again for the next opening.
    QVERIFY(!simpleEditWindow(id)->spdAnnulla->isVisibleTo(simpleEditWindow(id)));
    QVERIFY(!simpleEditWindow(id)->changed());
}

void TestListWindow::addAndDescribe()
{
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaProfessioni"), [&](QDialog &shown) {
        auto &editor = static_cast<SimpleEditWindow &>(shown);
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("Falegname"));
        // Leaving by the back button keeps the record and stores the typed text, where spdAnnulla
        // would delete the row.
        press(editor, "spdIndietro");
    });
    press(list(), "spdInserisci");

    QCOMPARE(m_archive->column(QStringLiteral("select Descrizione from Professioni where Descrizione like 'F%'")),
             QStringList{QStringLiteral("Falegname")});
    // After the editor closes, dataset and grid must both stand on the new row and not on the one
    // current before the add.
    QCOMPARE(current(), QStringLiteral("Falegname"));
    QCOMPARE(list().DBGrid1->currentIndex().data().toString(), QStringLiteral("Falegname"));
    QCOMPARE(rows(SimpleTableId::Professioni), 7);
}

void TestListWindow::addRefusedByTheArchiveOpensNothing()
{
    // Makes the database itself refuse each insert into Professioni, so the failure arises at the
    // store and not in the window.
    m_archive->execute(QStringLiteral("create trigger rifiuta before insert on Professioni begin "
                                      "select raise(abort, 'archivio in sola lettura'); end"));
    // Sends store failures to the message box of the test platform, where they can be answered and
    // read from the log.
    setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
    activate(list());
    m_platform.messages().answer(QMessageBox::Ok);
    press(list(), "spdInserisci");
    // Put back before the checks, since a failing one returns early and would leave the reporter
    // set for the following tests.
    setStoreFailureReporter(nullptr);
    QVERIFY(!m_platform.messages().log().isEmpty());
    // Compares the beginning, so the test does not depend on what follows the fixed sentence.
    QVERIFY(m_platform.messages().log().last().text.startsWith(QStringLiteral("Attenzione: il record non è stato salvato.")));
    // No editor opened, so no "Annulla" could delete the row the list is on.
    QVERIFY(m_platform.messages().windows().isEmpty());
    QCOMPARE(rows(SimpleTableId::Professioni), 6);
}

void TestListWindow::errorsReachTheStandardErrorBox()
{
    activate(list());
    // With the connection closed, the reload's query fails and the error has to travel from the
    // button's handler to the box.
    m_archive->db().Connessione.close();
    m_platform.messages().answer(QMessageBox::Ok);
    press(list(), "spdRicarica");
    // One failure, one box: the same error must not be reported twice on its way up.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Pievario"));
    QCOMPARE(m_platform.messages().log().first().icon, QMessageBox::Critical);
}

QTEST_MAIN(TestListWindow)
#include "tst_forms_listwindow.moc"
