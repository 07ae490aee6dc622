// The calendar list and the entry editor, driven as the secretary drives them:
// the searches by clergy, type, note, dates and day, the entry added and left
// or stored by its editor, the reminder that falls after the entry, the type
// and clergy lookups with their buttons. The entries are the fixture's.

#include "CalendarSearch.h"
#include "CalendarioFixture.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaCalendario.h"
#include "TfrmModificaCalendario.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

// Plays the part of a user on the calendar list, its search group and the entry editor by key,
// mouse and button press, then compares the query's filter, the ids shown and the rows stored.
// QtTest runs init before each test function, and before each data row of one, so a test starts
// from a new fixture whatever the last one stored; cleanup follows in the same way. A window is
// driven by a script registered before the press that opens it, and a message by an answer
// registered before the step that raises it. Scripts hand their findings out through captured
// variables.
class TestCalendario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listAsTheUserSeesIt();
    void theCalendarStartsOnTheClocksToday();
    void search_data();
    void search();
    void theBoxesSearchOnlyOnDemand();
    void aDayThatDoesNotExistIsTold();
    void dayModeIgnoresTheDatesUntilReset();
    void keysOfTheSearchGroup();
    void titleClickSortsAndTheLayoutJoinsItsKey();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void openAndEmptyList();
    void reloadShowsRowsOfAnotherComputer();
    void addIsStoredOnlyByTheEditor_data();
    void addIsStoredOnlyByTheEditor();
    void addTakesThePresetValues();
    void aPresetValueThatDoesNotFitAddsNothing();
    void editorAsTheUserSeesIt();
    void reminderDate_data();
    void reminderDate();
    void aReminderAfterTheDateIsStoredAndKeepsTheEditorOpen();
    void dateChecks_data();
    void dateChecks();
    void oggiFillsTheReminderDate();
    void clergyChosenAndCleared();
    void typeClearedAndConclusa();
    void sideButtons_data();
    void sideButtons();

private:
    // The global window pointer is read on each call and not kept, because a test may build the
    // fixture again and with it the windows.
    TfrmGrigliaCalendario &list() const { return *frmGrigliaCalendario; }
    CalendarSearch &group() const { return *frmGrigliaCalendario->GroupBox1; }
    // The editor opened from the list on an entry; the script closes it.
    void openEditor(int id, std::function<void(TfrmModificaCalendario &)> script);
    static void choose(DataLookupCombo *lookup, const QString &text);
    QString row(int id) const;

    // Members are destroyed in reverse order, so the platform declared here outlives the fixture
    // declared after it.
    TestPlatform m_platform;
    std::unique_ptr<CalendarioFixture> m_fixture;
};

void TestCalendario::init()
{
    // The platform is reset before the windows are made, since the month calendar takes its day
    // from the clock at that moment. It also undoes a clock moved by an earlier test: later ones
    // count on 15 March 2024.
    m_platform.reset();
    m_fixture = std::make_unique<CalendarioFixture>();
    // When init fails QtTest skips the test function, so no test runs on an archive that did not
    // open.
    QVERIFY(m_fixture->isValid());
}

void TestCalendario::cleanup()
{
    // The fixture goes first, so that the two checks below also see what was reported while it was
    // being taken down.
    m_fixture.reset();
    // The collected failures are joined into the text of this one, so the test report shows what
    // they were.
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // A test that scripts an answer or a window has to use it up. This catches the message that
    // was expected and did not come, even where the test itself has no check for it.
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestCalendario::openEditor(int id, std::function<void(TfrmModificaCalendario &)> script)
{
    // "Avanti" works on the current record, so the entry has to be made current before the press.
    // A failure here leaves only this helper; the calling test goes on with its next statement.
    QVERIFY(m_fixture->entries()->locate(QStringLiteral("Id"), id));
    activate(list());
    // The script is copied into the lambda, while the tests' own lambdas capture their locals by
    // reference. That works because the window is opened and left again within the press below,
    // while those locals still exist. The cast is unchecked and relies on the window name
    // belonging to that class.
    m_platform.messages().window(QStringLiteral("frmModificaCalendario"),
                                 [script](QDialog &shown) { script(static_cast<TfrmModificaCalendario &>(shown)); });
    press(list(), "spdAvanti");
}

// A choice from the lookup's drop-down list, as the user makes it.
void TestCalendario::choose(DataLookupCombo *lookup, const QString &text)
{
    const int index = lookup->findText(text);
    // findText gives -1 for a text that is not offered, and setCurrentIndex(-1) would clear the
    // lookup instead of failing.
    QVERIFY2(index >= 0, qPrintable(text));
    lookup->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand after the index is set.
    Q_EMIT lookup->activated(index);
}

// What the archive holds of an entry: Data|DataAvviso|Tipologia|Clero|Clero_Id|Note|Conclusa.
QString TestCalendario::row(int id) const
{
    // In SQL a null joined with || makes the whole result null, so the fields that may be empty go
    // through ifnull. An entry without a type then shows as two bars in a row, as in "2024-04-20
    // 00:00:00||Rossi don Mario".
    return m_fixture->value(QStringLiteral("select ifnull(Data, '') || '|' || ifnull(DataAvviso, '') || '|' || "
                                           "ifnull(TipologiaCalendario, '') || '|' || ifnull(Clero, '') || '|' || "
                                           "ifnull(Clero_Id, '') || '|' || ifnull(Note, '') || '|' || Conclusa "
                                           "from Calendario where Id = %1")
                                .arg(id));
}

void TestCalendario::listAsTheUserSeesIt()
{
    QCOMPARE(list().windowTitle(), QStringLiteral("Calendario"));
    QCOMPARE(list().property("helpContext").toInt(), 1350);
    QCOMPARE(list().DBGrid1->dataSource(), m_fixture->db().SourceCalendario);
    QCOMPARE(list().DBGrid1->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list().DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList columns;
    // Field and title are joined into one string per column, so a single comparison covers the
    // names, the titles and their order.
    for (int k = 0; k < list().DBGrid1->columnCount(); ++k)
        columns.append(list().DBGrid1->columnField(k) + u'/' + list().DBGrid1->columnTitle(k));
    QCOMPARE(columns,
             (QStringList{"Data/Data", "DataAvviso/Data avviso", "TipologiaCalendario/Tipologia", "Clero/Clero", "Note/Note"}));
    // The tool bar, "Esporta Cal." after "Aiuto".
    activate(list());
    QList<PictureButton *> bar = list().findChildren<PictureButton *>();
    // findChildren gives the buttons in the order of the object tree, not of the screen. Sorting
    // by x gives the order the user sees, which needs the window shown first.
    std::sort(bar.begin(), bar.end(), [](PictureButton *a, PictureButton *b) { return a->x() < b->x(); });
    QStringList shown;
    for (PictureButton *button : bar)
        shown.append(button->objectName() + u'/' + button->text());
    QCOMPARE(shown, (QStringList{"spdHelp/Aiuto", "spdEsportaCal/Esporta Cal.", "spdRicarica/Ricarica", "spdIndietro/Indietro",
                                 "spdElimina/Elimina", "spdInserisci/Aggiungi", "spdAvanti/Avanti"}));
    QVERIFY(list().windowState() & Qt::WindowMaximized);

    QCOMPARE(group().title(), QStringLiteral("Ricerca per"));
    QStringList boxes;
    for (QLineEdit *box : {group().Edit1, group().Edit2, group().Edit3, group().MaskEdit1, group().MaskEdit2})
        boxes.append(box->objectName() + u'/' + box->accessibleName() + u'/' + box->inputMask());
    // The part of the mask after the semicolon is the character shown for a blank. A 9 in the mask
    // allows a digit but does not demand one, so a date box can be left empty or half filled.
    QCOMPARE(boxes, (QStringList{"Edit1/Clero/", "Edit2/Tipologia/", "Edit3/Note/", "MaskEdit1/Dalla Data/99/99/9999;_",
                                 "MaskEdit2/alla Data/99/99/9999;_"}));
    // displayText keeps the blanks of the mask; text() would leave them out.
    QCOMPARE(group().MaskEdit1->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(group().BitBtn2->text(), QStringLiteral("cerca"));
    QCOMPARE(group().BitBtn3->text(), QStringLiteral("Azzera"));
    QCOMPARE(group().MonthCalendar1->minimumDate(), QDate(2016, 9, 1));
    // The order is by date and not by id: entry 5 falls on 1 January 2025 and comes first, entry 6
    // on 10 February 2024 and comes last.
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{5, 4, 3, 2, 1, 6}));
}

void TestCalendario::theCalendarStartsOnTheClocksToday()
{
    // This is the clock's day after a platform reset, the "today" that the tests on presets, on
    // "oggi" and on "Azzera" also expect.
    QCOMPARE(group().MonthCalendar1->selectedDate(), QDate(2024, 3, 15));
    // Made on another day, it shows that day; no day before September 2016 is offered.
    m_fixture.reset();
    // The old fixture is dropped before this point because make_unique would otherwise build the
    // new one while the old one still stood. The clock is moved in between, so that only the new
    // windows see the new day.
    m_platform.clock().setNow(QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    m_fixture = std::make_unique<CalendarioFixture>();
    QCOMPARE(group().MonthCalendar1->selectedDate(), QDate(2026, 12, 18));
    // QCalendarWidget moves a day outside its range to the nearest limit, so 31 August 2016
    // becomes 1 September 2016.
    group().MonthCalendar1->setSelectedDate(QDate(2016, 8, 31));
    QCOMPARE(group().MonthCalendar1->selectedDate(), QDate(2016, 9, 1));
}

// Each row gives the texts typed, the box in which Enter is pressed, and the filter and ids
// expected. The values must be streamed in the order and with the exact types of the columns,
// which is why the ids are written as QList<int>. The filter joins its conditions with "and" in
// the order clergy, type, note, dates.
void TestCalendario::search_data()
{
    QTest::addColumn<QString>("clero");
    QTest::addColumn<QString>("tipologia");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("dalla"); // digits typed into "Dalla Data"
    QTest::addColumn<QString>("alla");
    // The object name of the box, looked up with findChild.
    QTest::addColumn<QString>("enterIn");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");

    // The match ignores case: "ros" finds "Rossi don Mario", the clergy member of entries 4, 3 and
    // 1.
    QTest::newRow("the first letters of a clergy name, Enter") << "ros"
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << "Edit1"
                                                               << "Clero like 'ros*'" << QList<int>{4, 3, 1};
    // The digits 01042024 mean 1 April, written month first in the filter as #4/1/2024#. Of
    // Rossi's entries, number 1 on 5 March falls out and 4 and 3 stay.
    QTest::newRow("and a Dalla Data") << "ros"
                                      << ""
                                      << ""
                                      << "01042024"
                                      << ""
                                      << "MaskEdit1"
                                      << "Clero like 'ros*' and Data >= #4/1/2024#" << QList<int>{4, 3};
    // The upper limit carries the time 23.59.59. Without it the limit would be midnight at the
    // start of 31 December, and entry 4 at 23:30 would be lost. Entry 5, at 00:00 on 1 January,
    // stays out.
    QTest::newRow("alla Data takes the whole day") << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "31122024"
                                                   << "MaskEdit2"
                                                   << "Data <= #12/31/2024 23.59.59#" << QList<int>{4, 3, 2, 1, 6};
    // The same day in both boxes gives that whole day, with entries 2 (18:00) and 1 (09:30). With
    // day and month swapped the search would find entry 3, of 3 May, instead. Enter is pressed in
    // a text box here, which applies the dates as well.
    QTest::newRow("5 March is 5 March, not 3 May") << ""
                                                   << ""
                                                   << ""
                                                   << "05032024"
                                                   << "05032024"
                                                   << "Edit3"
                                                   << "Data >= #3/5/2024# and Data <= #3/5/2024 23.59.59#" << QList<int>{2, 1};
    // A date that is only partly filled in adds no condition and raises no message, unlike a
    // complete date that does not exist.
    QTest::newRow("a day and a month without the year") << ""
                                                        << ""
                                                        << ""
                                                        << "0503"
                                                        << ""
                                                        << "MaskEdit1"
                                                        << "" << QList<int>{5, 4, 3, 2, 1, 6};
    // The apostrophe is doubled because it would otherwise end the quoted text of the condition.
    // Both of D'Amico's entries are found, 5 and 2.
    QTest::newRow("an apostrophe, doubled") << "D'A"
                                            << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "Edit1"
                                            << "Clero like 'D''A*'" << QList<int>{5, 2};
    // Two entries are of type Riunione, 4 and 2. Only the note of entry 4 begins with "veg", so
    // both conditions have to hold together.
    QTest::newRow("type and note") << ""
                                   << "riu"
                                   << "veg"
                                   << ""
                                   << ""
                                   << "Edit2"
                                   << "TipologiaCalendario like 'riu*' and Note like 'veg*'" << QList<int>{4};
    // A box holding only a star is left out of the filter. Written as a condition it could still
    // drop entries whose field is null, since null matches no pattern.
    QTest::newRow("a star is no condition") << "*"
                                            << ""
                                            << "*"
                                            << ""
                                            << ""
                                            << "Edit3"
                                            << "" << QList<int>{5, 4, 3, 2, 1, 6};
    QTest::newRow("nothing found") << "Zz"
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "Edit1"
                                   << "Clero like 'Zz*'" << QList<int>{};
}

void TestCalendario::search()
{
    QFETCH(QString, clero);
    QFETCH(QString, tipologia);
    QFETCH(QString, note);
    QFETCH(QString, dalla);
    QFETCH(QString, alla);
    QFETCH(QString, enterIn);
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);
    // The window is activated first because hasFocus, checked at the end, is true only in an
    // active window.
    activate(list());
    QTest::keyClicks(group().Edit1, clero);
    QTest::keyClicks(group().Edit2, tipologia);
    QTest::keyClicks(group().Edit3, note);
    typeDate(group().MaskEdit1, dalla);
    typeDate(group().MaskEdit2, alla);
    QLineEdit *enter = group().findChild<QLineEdit *>(enterIn);
    // The box for Enter need not be the one typed in last: in "type and note" the typing ends
    // before Enter is pressed in Edit2. The focus is put there so that the last check can tell
    // whether it moved.
    enter->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(enter, Qt::Key_Return);
    QCOMPARE(list().query()->filter(), filter);
    // The flag is set in the rows with an empty filter too, so it says nothing about whether a
    // condition is in force.
    QVERIFY(list().query()->filtered());
    QCOMPARE(m_fixture->visibleIds(), ids);
    // Enter searched and did not move on.
    QVERIFY(enter->hasFocus());
}

void TestCalendario::theBoxesSearchOnlyOnDemand()
{
    activate(list());
    QTest::keyClicks(group().Edit1, QStringLiteral("bia"));
    typeDate(group().MaskEdit1, QStringLiteral("01012024"));
    // Typing alone, even of a complete date, must leave the query as it was.
    QVERIFY(list().query()->filter().isEmpty());
    press(group(), "BitBtn2");
    QCOMPARE(list().query()->filter(), QStringLiteral("Clero like 'bia*' and Data >= #1/1/2024#"));
    // Bianchi's one entry is of 10 February 2024, after the 1 January typed.
    QCOMPARE(m_fixture->visibleIds(), QList<int>{6});
    // "reset" empties every box and shows every entry.
    press(group(), "BitBtn3");
    QVERIFY(list().query()->filter().isEmpty());
    QCOMPARE(group().Edit1->text(), QString());
    QCOMPARE(group().MaskEdit1->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(m_fixture->visibleIds().size(), 6);
}

void TestCalendario::aDayThatDoesNotExistIsTold()
{
    activate(list());
    QTest::keyClicks(group().Edit1, QStringLiteral("ros"));
    // A first search that succeeds gives the list a filter that the refused search below could
    // wrongly replace or clear.
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    // All eight digits are there, so this is not the half-filled date that the search passes over:
    // 31 February is complete and has to be refused.
    typeDate(group().MaskEdit1, QStringLiteral("31022024"));
    m_platform.messages().answer(
        QStringLiteral("La data 31/02/2024 di «Dalla Data» non esiste: correggerla, oppure svuotare la casella con Esc."),
        QMessageBox::Ok);
    QTest::keyClick(group().MaskEdit1, Qt::Key_Return);
    // The search before stays.
    QCOMPARE(list().query()->filter(), QStringLiteral("Clero like 'ros*'"));
}

void TestCalendario::dayModeIgnoresTheDatesUntilReset()
{
    activate(list());
    // A starting date of 1 January 2025 would shut out all of March 2024, so finding entries 2 and
    // 1 below shows that the box was ignored.
    typeDate(group().MaskEdit1, QStringLiteral("01012025"));
    QVERIFY(!group().dayMode());
    clickDay(group().MonthCalendar1, QDate(2024, 3, 5));
    QVERIFY(group().dayMode());
    QCOMPARE(group().MonthCalendar1->selectedDate(), QDate(2024, 3, 5));
    // Day mode takes the range from the chosen midnight up to, but not including, the next one, so
    // no closing time is needed as in the date boxes. The text is compared exactly, including the
    // missing space after the "<".
    QCOMPARE(list().query()->filter(), QStringLiteral("Data >= #3/5/2024# and Data <#3/6/2024#"));
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{2, 1}));

    // The date boxes count for nothing; the text boxes still do.
    typeDate(group().MaskEdit2, QStringLiteral("31122024"));
    QTest::keyClicks(group().Edit1, QStringLiteral("ros"));
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    QCOMPARE(list().query()->filter(), QStringLiteral("Clero like 'ros*' and Data >= #3/5/2024# and Data <#3/6/2024#"));
    // Both entries of 5 March fit the day; only number 1 is Rossi's.
    QCOMPARE(m_fixture->visibleIds(), QList<int>{1});
    // The last day of a month reaches into the next.
    clickDay(group().MonthCalendar1, QDate(2024, 12, 31));
    // The end of the range is the next calendar day, not the day number plus one: after 31
    // December 2024 comes 1 January 2025. Entry 4 at 23:30 is inside it.
    QCOMPARE(list().query()->filter(), QStringLiteral("Clero like 'ros*' and Data >= #12/31/2024# and Data <#1/1/2025#"));
    QCOMPARE(m_fixture->visibleIds(), QList<int>{4});

    press(group(), "BitBtn3");
    QVERIFY(!group().dayMode());
    // The reset also takes the month calendar back to the clock's day.
    QCOMPARE(group().MonthCalendar1->selectedDate(), QDate(2024, 3, 15));
    QVERIFY(list().query()->filter().isEmpty());
    // After "reset" the date boxes count again.
    typeDate(group().MaskEdit1, QStringLiteral("01012025"));
    QTest::keyClick(group().MaskEdit1, Qt::Key_Return);
    QCOMPARE(list().query()->filter(), QStringLiteral("Data >= #1/1/2025#"));
    QCOMPARE(m_fixture->visibleIds(), QList<int>{5});
}

void TestCalendario::keysOfTheSearchGroup()
{
    activate(list());
    // Escape empties a date box and goes back to "Clero".
    typeDate(group().MaskEdit2, QStringLiteral("31122024"));
    // The date is complete when Escape is pressed, so the empty mask afterwards can only come from
    // the key.
    QTest::keyClick(group().MaskEdit2, Qt::Key_Escape);
    QCOMPARE(group().MaskEdit2->displayText(), QStringLiteral("__/__/____"));
    QVERIFY(group().Edit1->hasFocus());
    // The key is used up by the box and must not close the list as well.
    QVERIFY(list().isVisible());
    // Up goes back one control, through the dates to the text boxes.
    group().MaskEdit2->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(group().MaskEdit2, Qt::Key_Up);
    QVERIFY(group().MaskEdit1->hasFocus());
    QTest::keyClick(group().MaskEdit1, Qt::Key_Up);
    QVERIFY(group().Edit3->hasFocus());
    // A box with the focus is aqua, white once left.
    QCOMPARE(group().Edit3->palette().color(QPalette::Base), QColor(0, 255, 255));
    QTest::keyClick(group().Edit3, Qt::Key_Up);
    // Edit3 has just lost the focus through the Up key, so its colour has to be back to white
    // before it is checked.
    QCOMPARE(group().Edit3->palette().color(QPalette::Base), QColor(255, 255, 255));
    QVERIFY(group().Edit2->hasFocus());
}

void TestCalendario::titleClickSortsAndTheLayoutJoinsItsKey()
{
    activate(list());
    QHeaderView *titles = list().DBGrid1->horizontalHeader();
    // Section 3 is "Clero", counting from 0 after Data, Data avviso and Tipologia. The point lies
    // 10 pixels inside the section because a press on its border would start resizing the column
    // instead of sorting.
    const QPoint clergy(titles->sectionViewportPosition(3) + 10, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, clergy);
    QCOMPARE(list().query()->sort(), QStringLiteral("Clero ASC"));
    // first() must not be called on an empty list, so emptiness is ruled out before it.
    QVERIFY(!m_fixture->visibleIds().isEmpty());
    // Bianchi is first in ascending order and has only entry 6. Descending starts with Rossi, and
    // the first of his entries is number 4.
    QCOMPARE(m_fixture->visibleIds().first(), 6);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, clergy);
    QCOMPARE(list().query()->sort(), QStringLiteral("Clero DESC"));
    QCOMPARE(m_fixture->visibleIds().first(), 4);

    GridLayoutMenu *menu = GridLayoutMenu::find(QStringLiteral("frmGrigliaCalendario"));
    QCOMPARE(menu, list().layoutMenu);
    QCOMPARE(menu->grid(), list().DBGrid1);
    // The layout's key has to be among the start-up keys as well as in the menu itself.
    QVERIFY(GridLayoutMenu::startUpKeys().contains(menu->key()));
    QStringList items;
    for (QAction *action : list().DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva Griglia", "Elimina Colonna", "Reset Griglia"}));
}

void TestCalendario::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QList<int>{5, 4, 2, 1, 6};
    QTest::newRow("no") << int(QMessageBox::No) << QList<int>{5, 4, 3, 2, 1, 6};
}

void TestCalendario::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, left);
    // "Elimina" works on the current record, so entry 3 is made current first.
    QVERIFY(m_fixture->entries()->locate(QStringLiteral("Id"), 3));
    activate(list());
    // The answer has to be registered before the press, because the question is asked and answered
    // while the press is still running.
    m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare la data del Calendario ?"),
                                 QMessageBox::StandardButton(answer));
    press(list(), "spdElimina");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(m_platform.messages().log().first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(m_fixture->visibleIds(), left);
    // visibleIds only tells what the list shows. This asks the archive itself, so a row that
    // vanished from the list but was still stored would be noticed.
    QCOMPARE(m_fixture->archive().column(QStringLiteral("select Id from Calendario order by Data desc")).size(), left.size());
}

void TestCalendario::openAndEmptyList()
{
    // A double click opens the entry; the list is read again afterwards.
    QVERIFY(m_fixture->entries()->locate(QStringLiteral("Id"), 3));
    activate(list());
    // The row is written behind the list's back, so it can appear only if the list is read again
    // once the editor closes. Its date in 2030 puts it first.
    m_fixture->archive().execute(
        QStringLiteral("insert into Calendario (Id, Data, Note) values (7, '2030-01-01 00:00:00', 'Altro')"));
    QString shown;
    m_platform.messages().window(QStringLiteral("frmModificaCalendario"), [&](QDialog &editor) {
        shown = static_cast<TfrmModificaCalendario &>(editor).DBEdit2->text();
        press(editor, "spdIndietro");
    });
    DataGrid *grid = list().DBGrid1;
    // The cell is the Note column in the current row, that is entry 3. visualRect gives viewport
    // coordinates, so the double click goes to the viewport and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(grid->currentIndex().row(), 4));
    doubleClick(grid->viewport(), cell.center());
    QCOMPARE(shown, QStringLiteral("Verdi - Neri"));
    QVERIFY(!m_fixture->visibleIds().isEmpty());
    QCOMPARE(m_fixture->visibleIds().first(), 7);

    // On an empty list "Avanti", a double click and "Elimina" do nothing.
    QTest::keyClicks(group().Edit1, QStringLiteral("Zz"));
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    QCOMPARE(list().query()->recordCount(), 0);
    // No script is registered for these steps. An editor opened here would raise the count of
    // windows, which has to stay at the one from the double click above.
    press(list(), "spdAvanti");
    doubleClick(grid->viewport(), QPoint(20, 20));
    press(list(), "spdElimina");
    QVERIFY(m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().windows().size(), 1);
}

void TestCalendario::reloadShowsRowsOfAnotherComputer()
{
    activate(list());
    QTest::keyClicks(group().Edit1, QStringLiteral("bia"));
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    m_fixture->archive().execute(QStringLiteral("insert into Calendario (Id, Data, Clero, Clero_Id) values "
                                                "(8, '2024-06-01 10:00:00', 'Bianchi padre Pio', 903)"));
    // The list still shows what it read before the insert, although the new row fits the search.
    QCOMPARE(m_fixture->visibleIds(), QList<int>{6});
    press(list(), "spdRicarica");
    // "Ricarica" reads the archive again and keeps the search: only Bianchi's entries show, with
    // number 8 of June ahead of number 6 of February.
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{8, 6}));
}

// The two columns have to agree: Yes goes with storing and No with leaving no row. NoButton means
// that the editor's own button is used and no question is asked.
void TestCalendario::addIsStoredOnlyByTheEditor_data()
{
    QTest::addColumn<bool>("store"); // else "Annulla"
    // The window manager's close box instead of the button, answered so.
    QTest::addColumn<int>("closeBox");
    QTest::newRow("Annulla leaves no row") << false << int(QMessageBox::NoButton);
    QTest::newRow("Indietro stores it") << true << int(QMessageBox::NoButton);
    QTest::newRow("close box, No leaves no row") << false << int(QMessageBox::No);
    QTest::newRow("close box, Sì stores it") << true << int(QMessageBox::Yes);
}

void TestCalendario::addIsStoredOnlyByTheEditor()
{
    QFETCH(bool, store);
    QFETCH(int, closeBox);
    // What leaves the editor: its button, or the close box and the answer to its question.
    auto leave = [&](QDialog &editor, const char *button) {
        // Only one of the two ways out is taken. For the close box the answer is registered before
        // close(), since the question comes up during that call.
        if (closeBox == QMessageBox::NoButton)
            return press(editor, button);
        m_platform.messages().answer(QStringLiteral("Salvare le modifiche?"), QMessageBox::StandardButton(closeBox));
        editor.close();
    };
    activate(list());
    QTest::keyClicks(group().Edit1, QStringLiteral("ros"));
    QTest::keyClick(group().Edit1, Qt::Key_Return);
    // No entry falls on 20 March 2024, so the list is empty and "Aggiungi" has to work without a
    // current record. The day is also the one the new entry should take.
    clickDay(group().MonthCalendar1, QDate(2024, 3, 20));
    QCOMPARE(list().query()->recordCount(), 0);
    QString storedWhileOpen;
    m_platform.messages().window(QStringLiteral("frmModificaCalendario"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaCalendario &>(shown);
        // Counted while the editor is open: the archive must still hold 6 rows although the list
        // already shows 7. The number is compared after the press.
        storedWhileOpen = m_fixture->value(QStringLiteral("select count(*) from Calendario"));
        // The filter is set aside so that the new entry shows, on the calendar's day.
        QVERIFY(list().query()->filter().isEmpty());
        QCOMPARE(list().query()->recordCount(), 7);
        QVERIFY(editor.spdAnnulla->isVisible());
        // A new entry counts as changed before anything is typed.
        QVERIFY(editor.changed());
        // A date at midnight shows without its time.
        QCOMPARE(editor.DBEdit1->text(), QStringLiteral("20/03/2024"));
        QCOMPARE(editor.DBEdit3->text(), QString());
        QVERIFY(!editor.DBCheckBox1->isChecked());
        if (!store) {
            QTest::keyClicks(editor.DBEdit2, QStringLiteral("Catechisti"));
            leave(editor, "spdAnnulla");
            return;
        }
        // The box already holds the calendar's day, so it is selected for the typing to replace
        // it.
        editor.DBEdit1->selectAll();
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("20/03/2024 21:00"));
        choose(editor.DBLookupComboBox1, QStringLiteral("Riunione"));
        choose(editor.DBLookupComboBox2, QStringLiteral("Bianchi padre Pio"));
        QTest::keyClicks(editor.DBEdit2, QStringLiteral("Catechisti"));
        QTest::keyClicks(editor.DBEdit3, QStringLiteral("18/03/2024"));
        leave(editor, "spdIndietro");
    });
    press(list(), "spdInserisci");
    QCOMPARE(storedWhileOpen, QStringLiteral("6"));
    // Only the close box asks a question; the two buttons leave without one.
    QCOMPARE(m_platform.messages().log().size(), closeBox == QMessageBox::NoButton ? 0 : 1);
    QVERIFY(!frmModificaCalendario->spdAnnulla->isVisible());
    QCOMPARE(list().query()->state(), Dataset::State::Browse);
    if (!store) {
        QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Calendario")), QStringLiteral("6"));
        // Six and not zero: the search for "ros" on 20 March is not put back after the entry is
        // given up.
        QCOMPARE(list().query()->recordCount(), 6);
        return;
    }
    // "Id > 6" finds the new row without knowing its key beforehand. There is no ifnull here on
    // purpose of the check: one null field makes the whole value null, and the comparison fails.
    QCOMPARE(m_fixture->value(QStringLiteral("select Data || '|' || DataAvviso || '|' || TipologiaCalendario || '|' || Clero "
                                             "|| '|' || Clero_Id || '|' || Note || '|' || Conclusa || '|' || Storico "
                                             "from Calendario where Id > 6")),
             QStringLiteral("2024-03-20 21:00:00|2024-03-18 00:00:00|Riunione|Bianchi padre Pio|903|Catechisti|0|0"));
    // Read again, in its place among the others.
    QCOMPARE(list().query()->recordCount(), 7);
    // The new entry of 20 March stands between number 3 of 3 May and number 2 of 5 March.
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{5, 4, 3, 7, 2, 1, 6}));
}

void TestCalendario::addTakesThePresetValues()
{
    m_fixture->archive().execute(
        QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values "
                       "('Calendario', 'TipologiaCalendario', 't', 'Riunione'), "
                       "('Calendario', 'Clero_Id', 'n', '902'), ('Clero', 'Qualifica', 't', 'Parroco')"));
    // The presets were inserted by SQL, past the open table, which has to read them again before
    // it can use them.
    m_fixture->db().TablePersonalizzazioni->requery();
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaCalendario"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaCalendario &>(shown);
        QCOMPARE(editor.DBLookupComboBox1->text(), QStringLiteral("Riunione"));
        // The preset gives only the key 902; the name shown has to be found from it.
        QCOMPARE(editor.DBLookupComboBox2->text(), QStringLiteral("D'Amico don Luca"));
        QCOMPARE(editor.DBEdit1->text(), QStringLiteral("15/03/2024"));
        press(editor, "spdAnnulla");
    });
    press(list(), "spdInserisci");
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Calendario")), QStringLiteral("6"));
    // The presets table must be left without a filter, or its next user would see only part of the
    // rows.
    QVERIFY(m_fixture->db().TablePersonalizzazioni->filter().isEmpty());
}

void TestCalendario::aPresetValueThatDoesNotFitAddsNothing()
{
    // The preset is marked 'n', as the valid 902 is in the test before, but holds text that cannot
    // become a number.
    m_fixture->archive().execute(QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values "
                                                "('Calendario', 'Clero_Id', 'n', 'don Mario')"));
    m_fixture->db().TablePersonalizzazioni->requery();
    activate(list());
    m_platform.messages().answer(QStringLiteral("«don Mario» non è un numero intero valido."), QMessageBox::Ok);
    press(list(), "spdInserisci");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Pievario"));
    QVERIFY(m_platform.messages().windows().isEmpty());
    // The insert begun for the new entry has to be given up, or the dataset would stay in its
    // insert state.
    QCOMPARE(list().query()->state(), Dataset::State::Browse);
    QCOMPARE(m_fixture->visibleIds(), (QList<int>{5, 4, 3, 2, 1, 6}));
    // Moving on stores nothing.
    press(list(), "spdRicarica");
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Calendario")), QStringLiteral("6"));
}

void TestCalendario::editorAsTheUserSeesIt()
{
    // The window exists before it is opened, so its labels and lookup lists can be read without a
    // script.
    TfrmModificaCalendario &editor = *frmModificaCalendario;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Calendario"));
    QCOMPARE(editor.property("helpContext").toInt(), 1400);
    QStringList labels;
    for (QWidget *control :
         QList<QWidget *>{editor.DBEdit1, editor.DBLookupComboBox1, editor.DBLookupComboBox2, editor.DBEdit2, editor.DBEdit3})
        labels.append(control->accessibleName());
    QCOMPARE(labels, (QStringList{"Data", "Tipologia", "Clero", "Note", "Data avviso"}));
    QCOMPARE(editor.DBCheckBox1->text(), QStringLiteral("Conclusa"));
    QCOMPARE(editor.Button3->text(), QStringLiteral("oggi"));
    QStringList types;
    for (int k = 0; k < editor.DBLookupComboBox1->count(); ++k)
        types.append(editor.DBLookupComboBox1->itemText(k));
    QCOMPARE(types, (QStringList{"Battesimo", "Funerale", "Matrimonio", "Riunione"}));
    QStringList clergy;
    for (int k = 0; k < editor.DBLookupComboBox2->count(); ++k)
        clergy.append(editor.DBLookupComboBox2->itemText(k));
    QCOMPARE(clergy, (QStringList{"Bianchi padre Pio", "D'Amico don Luca", "Rossi don Mario"}));

    openEditor(1, [&](TfrmModificaCalendario &shown) {
        QVERIFY(!shown.spdAnnulla->isVisible());
        QVERIFY(!shown.spdSalva->isVisible());
        // A time other than midnight shows down to the seconds, while the reminder below, stored
        // at midnight, shows its day alone.
        QCOMPARE(shown.DBEdit1->text(), QStringLiteral("05/03/2024 09:30:00"));
        QCOMPARE(shown.DBLookupComboBox1->text(), QStringLiteral("Battesimo"));
        QCOMPARE(shown.DBLookupComboBox2->text(), QStringLiteral("Rossi don Mario"));
        QCOMPARE(shown.DBEdit2->text(), QStringLiteral("Battesimo di Luca"));
        QCOMPARE(shown.DBEdit3->text(), QStringLiteral("01/03/2024"));
        // Enter moves on from an edit; a lookup keeps it for its list.
        shown.DBEdit1->setFocus();
        QTest::keyClick(shown.DBEdit1, Qt::Key_Return);
        QVERIFY(shown.DBLookupComboBox1->hasFocus());
        QTest::keyClick(shown.DBLookupComboBox1, Qt::Key_Return);
        QVERIFY(shown.DBLookupComboBox1->hasFocus());
        // Opening the entry and moving through it with Enter must not count as a change.
        QVERIFY(!shown.changed());
        press(shown, "spdIndietro");
    });
    QVERIFY(m_platform.messages().log().isEmpty());
}

// The reminders are tried on entry 1, of 5 March 2024 at 09:30. The comparison includes the time:
// 10:00 on that day is refused, while midnight and 09:30 itself pass. An empty reminder passes
// too.
void TestCalendario::reminderDate_data()
{
    QTest::addColumn<QString>("reminder");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the day after") << "06/03/2024" << true;
    QTest::newRow("later the same day") << "05/03/2024 10:00" << true;
    QTest::newRow("the same day at midnight") << "05/03/2024" << false;
    QTest::newRow("the same moment") << "05/03/2024 09:30" << false;
    QTest::newRow("days before") << "20/02/2024" << false;
    QTest::newRow("no reminder") << "" << false;
}

void TestCalendario::reminderDate()
{
    QFETCH(QString, reminder);
    QFETCH(bool, refused);
    bool stayed = false;
    openEditor(1, [&](TfrmModificaCalendario &editor) {
        editor.DBEdit3->selectAll();
        // The Delete key is needed for the row without a reminder: it types nothing, and the
        // selected text would stay.
        QTest::keyClick(editor.DBEdit3, Qt::Key_Delete);
        QTest::keyClicks(editor.DBEdit3, reminder);
        // The answer is registered only where the message is due, so a message in one of the
        // accepted rows is not provided for.
        if (refused)
            m_platform.messages().answer(QStringLiteral("Attenzione la Data di avviso è minore della data dell'impegno"),
                                         QMessageBox::Ok);
        press(editor, "spdIndietro");
        stayed = editor.isVisible();
        // A refused editor has to be left all the same, or the press in openEditor would not
        // return. 1 March lies before the entry, so this second try goes through.
        if (stayed) {
            editor.DBEdit3->selectAll();
            QTest::keyClicks(editor.DBEdit3, QStringLiteral("01/03/2024"));
            press(editor, "spdIndietro");
        }
    });
    QCOMPARE(stayed, refused);
    QCOMPARE(m_platform.messages().log().size(), refused ? 1 : 0);
}

void TestCalendario::aReminderAfterTheDateIsStoredAndKeepsTheEditorOpen()
{
    openEditor(1, [&](TfrmModificaCalendario &editor) {
        editor.DBEdit3->selectAll();
        QTest::keyClicks(editor.DBEdit3, QStringLiteral("06/03/2024"));
        m_platform.messages().answer(QStringLiteral("Attenzione la Data di avviso è minore della data dell'impegno"),
                                     QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QVERIFY(editor.saveFailed());
        QVERIFY(editor.changed());
        // Pending events run first, so that a focus change that was only queued has taken place
        // before it is checked.
        QCoreApplication::processEvents();
        QVERIFY(editor.DBEdit3->hasFocus());
        // Stored as typed already.
        QCOMPARE(row(1),
                 QStringLiteral("2024-03-05 09:30:00|2024-03-06 00:00:00|Battesimo|Rossi don Mario|901|Battesimo di Luca|0"));
        // Nothing changed since: leaving tries again and is refused again.
        m_platform.messages().answer(QStringLiteral("Attenzione la Data di avviso è minore della data dell'impegno"),
                                     QMessageBox::Ok);
        // Saving was refused before, so leaving is checked again although nothing was typed since.
        // It is this repeated refusal that makes two messages in the log.
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        // The entry moved later: the reminder is fine now.
        editor.DBEdit1->selectAll();
        // With the entry at 7 March 09:30 the reminder of 6 March comes before it, and the editor
        // can close without the reminder being touched.
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("07/03/2024 09:30"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(m_platform.messages().log().size(), 2);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(row(1), QStringLiteral("2024-03-07 09:30:00|2024-03-06 00:00:00|Battesimo|Rossi don Mario|901|Battesimo di Luca|0"));
    QVERIFY(!frmModificaCalendario->changed());
}

void TestCalendario::dateChecks_data()
{
    QTest::addColumn<QString>("box"); // DBEdit1 or DBEdit3
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << "DBEdit1"
                             << ""
                             << "Attenzione manca la Data";
    QTest::newRow("a day that does not exist")
        << "DBEdit1"
        << "31/02/2024"
        << "Attenzione la Data «31/02/2024» non è una data: scriverla come gg/mm/aaaa, per esempio 05/03/2024, o con l'ora "
           "05/03/2024 10:30.";
    QTest::newRow("a reminder that is no date")
        << "DBEdit3"
        << "domani"
        << "Attenzione la Data avviso «domani» non è una data: scriverla come gg/mm/aaaa, per esempio 05/03/2024, o con "
           "l'ora 05/03/2024 10:30.";
}

void TestCalendario::dateChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Kept for comparison at the end, since the entry has to be stored once its date has been put
    // right.
    const QString before = row(1);
    // A new entry too keeps what was typed and stays open.
    for (const char *button : {"spdAvanti", "spdInserisci"}) {
        QVERIFY(m_fixture->entries()->locate(QStringLiteral("Id"), 1));
        activate(list());
        m_platform.messages().window(QStringLiteral("frmModificaCalendario"), [&](QDialog &shown) {
            auto &editor = static_cast<TfrmModificaCalendario &>(shown);
            // A second, valid change is made along with the bad date, to show that a refused save
            // does not lose the other boxes.
            QTest::keyClicks(editor.DBEdit2, QStringLiteral(" (rinviato)"));
            auto *edit = editor.findChild<DataEdit *>(box);
            edit->selectAll();
            // The row without a date types nothing, so the old text has to be deleted by key.
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            m_platform.messages().answer(message, QMessageBox::Ok);
            press(editor, "spdIndietro");
            QVERIFY(editor.isVisible());
            QCoreApplication::processEvents();
            QVERIFY(edit->hasFocus());
            QCOMPARE(edit->text(), typed);
            QVERIFY(editor.DBEdit2->text().endsWith(QLatin1String(" (rinviato)")));
            // "Annulla" shows only for a new entry. It ends the second round without a row, so the
            // count stays at 6.
            if (editor.spdAnnulla->isVisible()) {
                press(editor, "spdAnnulla");
                return;
            }
            edit->selectAll();
            // This date passes in either box. As the entry's date it equals the stored reminder of
            // 1 March at midnight, which is allowed; as the reminder it comes before 5 March
            // 09:30.
            QTest::keyClicks(edit, QStringLiteral("01/03/2024"));
            press(editor, "spdIndietro");
        });
        press(list(), button);
        QVERIFY(!m_platform.messages().log().isEmpty());
        // last() is used because the log already holds the first round's message in the second
        // one.
        QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
    }
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Calendario")), QStringLiteral("6"));
    QVERIFY(row(1) != before);
    QVERIFY(row(1).contains(QLatin1String("Battesimo di Luca (rinviato)")));
}

void TestCalendario::oggiFillsTheReminderDate()
{
    openEditor(4, [&](TfrmModificaCalendario &editor) {
        QVERIFY(!editor.changed());
        QTest::mouseClick(editor.Button3, Qt::LeftButton);
        // "oggi" writes the clock's day without a time. The entry's own date, checked next, must
        // not change.
        QCOMPARE(editor.DBEdit3->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(editor.DBEdit1->text(), QStringLiteral("31/12/2024 23:30:00"));
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(row(4),
             QStringLiteral("2024-12-31 23:30:00|2024-03-15 00:00:00|Riunione|Rossi don Mario|901|Veglia di fine anno|0"));
}

void TestCalendario::clergyChosenAndCleared()
{
    openEditor(1, [&](TfrmModificaCalendario &editor) {
        choose(editor.DBLookupComboBox2, QStringLiteral("D'Amico don Luca"));
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    // Choosing a name stores both the text and its key: 901 has become 902 along with the name.
    QCOMPARE(row(1),
             QStringLiteral("2024-03-05 09:30:00|2024-03-01 00:00:00|Battesimo|D'Amico don Luca|902|Battesimo di Luca|0"));
    // Both keys clear the lookup. Each is tried on an entry that still has a clergy member: 1 for
    // Delete, 3 for Backspace.
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        const int id = key == Qt::Key_Delete ? 1 : 3;
        openEditor(id, [&](TfrmModificaCalendario &editor) {
            editor.DBLookupComboBox2->setFocus();
            QTest::keyClick(editor.DBLookupComboBox2, key);
            QCOMPARE(editor.DBLookupComboBox2->text(), QString());
            QVERIFY(editor.changed());
            press(editor, "spdIndietro");
        });
        // The word 'null' tells a null field from an empty text, which row() would show alike.
        // Name and key must both be cleared.
        QCOMPARE(m_fixture->value(QStringLiteral("select ifnull(Clero, 'null') || '/' || ifnull(Clero_Id, 'null') from "
                                                 "Calendario where Id = %1")
                                      .arg(id)),
                 QStringLiteral("null/null"));
    }
}

void TestCalendario::typeClearedAndConclusa()
{
    openEditor(3, [&](TfrmModificaCalendario &editor) {
        editor.DBLookupComboBox1->setFocus();
        QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Delete);
        QCOMPARE(editor.DBLookupComboBox1->text(), QString());
        // The click falls near the left edge at half height, where the box itself is drawn.
        QTest::mouseClick(editor.DBCheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(8, editor.DBCheckBox1->height() / 2));
        QVERIFY(editor.DBCheckBox1->isChecked());
        press(editor, "spdIndietro");
    });
    // A ticked box is stored as -1, an unticked one as 0. The empty place between the bars is the
    // cleared type.
    QCOMPARE(row(3), QStringLiteral("2024-05-03 10:00:00|2024-04-20 00:00:00||Rossi don Mario|901|Verdi - Neri|-1"));
}

void TestCalendario::sideButtons_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window"); // empty when none opens
    QTest::addColumn<QString>("shown");  // the first box of that window, as it opens

    QTest::newRow("open the type") << 1 << "SpeedButton8"
                                   << "frmModificaTipologiaCalendario"
                                   << "Battesimo";
    QTest::newRow("open the clergy member") << 2 << "SpeedButton6"
                                            << "frmModificaClero"
                                            << "D'Amico don Luca";
    QTest::newRow("a new type") << 1 << "SpeedButton7"
                                << "frmModificaTipologiaCalendario"
                                << "";
    QTest::newRow("a new clergy member") << 1 << "SpeedButton5"
                                         << "frmModificaClero"
                                         << "";
    // Entry 3 has neither type nor clergy member here, because the test clears both before it
    // opens the editor. The button must then open no window.
    QTest::newRow("no type to open") << 3 << "SpeedButton8"
                                     << ""
                                     << "";
    QTest::newRow("no clergy member to open") << 3 << "SpeedButton6"
                                              << ""
                                              << "";
}

void TestCalendario::sideButtons()
{
    QFETCH(int, entry);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, shown);
    // Entry 3 without its type and its clergy member.
    m_fixture->archive().execute(QStringLiteral("update Calendario set TipologiaCalendario = null, Clero = null, "
                                                "Clero_Id = null where Id = 3"));
    // The update went past the open dataset, which would otherwise still show entry 3 with its
    // type and clergy member.
    m_fixture->entries()->requery();
    // The two buttons that add a row differ from the two that open one: only with them is
    // "Annulla" visible and a name typed.
    const bool adds = button == QLatin1String("SpeedButton7") || button == QLatin1String("SpeedButton5");
    QString seen;
    openEditor(entry, [&](TfrmModificaCalendario &editor) {
        if (!window.isEmpty())
            m_platform.messages().window(window, [&](QDialog &other) {
                // The two windows do not name their first box alike, so DBEdit1 is tried first and
                // DBEdit2 taken where it is missing.
                auto *first = other.findChild<DataEdit *>(QStringLiteral("DBEdit1"))
                                  ? other.findChild<DataEdit *>(QStringLiteral("DBEdit1"))
                                  : other.findChild<DataEdit *>(QStringLiteral("DBEdit2"));
                QVERIFY(first);
                seen = first->text();
                QCOMPARE(other.findChild<QToolButton *>(QStringLiteral("spdAnnulla"))->isVisible(), adds);
                if (adds)
                    QTest::keyClicks(first, QStringLiteral("Nuovo"));
                press(other, "spdIndietro");
            });
        // The other window is opened and left within this click, so the lookups can be checked
        // straight after it.
        QTest::mouseClick(editor.findChild<QToolButton *>(button), Qt::LeftButton);
        // What was added is offered at once.
        if (button == QLatin1String("SpeedButton7"))
            QVERIFY(editor.DBLookupComboBox1->findText(QStringLiteral("Nuovo")) >= 0);
        if (button == QLatin1String("SpeedButton5"))
            QVERIFY(editor.DBLookupComboBox2->findText(QStringLiteral("Nuovo")) >= 0);
        press(editor, "spdIndietro");
    });
    // Where no window opens, seen is still a null string, which QString treats as equal to the
    // empty text of the row.
    QCOMPARE(seen, shown);
    const QStringList windows =
        window.isEmpty() ? QStringList{"frmModificaCalendario"} : QStringList{"frmModificaCalendario", window};
    // The windows are listed in the order they opened, the editor before the one its button
    // opened.
    QCOMPARE(m_platform.messages().windows(), windows);
    QVERIFY(m_platform.messages().log().isEmpty());
}

// The macro supplies main with the application object that widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestCalendario)
#include "tst_forms_calendario.moc"
