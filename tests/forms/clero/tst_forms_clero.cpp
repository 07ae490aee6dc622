// The clergy: the list with its two searches, grid and layout menu, the editor
// with its qualification kept as text, and the new name that follows into the
// calendar but not into the sacraments. The members are the test's own rows.

#include "Clero.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "FormsArchive.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "SearchBoxes.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaClero.h"
#include "TfrmModificaClero.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

// Qt Test calls init before and cleanup after each test function, and for each row of a _data
// function, so the tests share no rows and can run in any order. A test that opens a dialog first
// registers a script under the window's name with m_platform.messages(), then presses the button
// or calls the function that opens it. The script acts as the user while the dialog is up. What it
// stored is then read back with SQL through m_archive, past the datasets, so the checks see the
// database itself and not what a window holds.
class TestClero : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listAsTheUserSeesIt();
    void titleClickSortsAndTheLayoutJoinsItsKey();
    void search_data();
    void search();
    void editorAsTheUserSeesIt();
    void theCalendarStatementAsWritten();
    void renameFollowsInTheCalendarOnly();
    void otherChangesLeaveTheCalendar_data();
    void otherChangesLeaveTheCalendar();
    void addWithoutNameIsRefused_data();
    void addWithoutNameIsRefused();
    void addTakesThePresetValues();
    void newMemberFromAnotherEditor();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void openMember_data();
    void openMember();

private:
    // The script runs while the editor is open and before this returns, so it may capture the
    // caller's locals by reference.
    void openEditor(qint64 id, std::function<void(TfrmModificaClero &)> script);
    static void choose(DataLookupCombo *lookup, const QString &text);
    QString value(const QString &sql) const { return m_archive->value(sql); }
    QStringList visibleNames() const;
    QStringList calendar() const;

    TestPlatform m_platform;
    // Owns the database behind m_db. Both are replaced by init, so a pointer taken from m_db must
    // not outlive one test.
    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_db = nullptr;
};

// Builds the fixture in a fixed order: fresh archive, rows, requery, windows.
void TestClero::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    m_db = &m_archive->db();
    // Leftover rows go first, so that the counts and keys in the tests hold: four members, 901 to
    // 904, and a new one is found as Id > 904. A doubled apostrophe in a literal stores one, so
    // 902 is D'Amico. Vescovo holds -1 for a bishop and 0 otherwise.
    for (const char *sql : {
             "delete from Clero",
             "delete from Calendario",
             "delete from Personalizzazioni",
             "insert into Clero (Id, Nominativo, Qualifica, Vescovo) values "
             "(901, 'Rossi don Mario', 'Parroco', 0), "
             "(902, 'D''Amico don Luca', 'Vicario parrocchiale', 0), "
             "(903, 'Rosati mons. Carlo', 'Vescovo', -1), "
             "(904, 'Rossetti padre Pio', 'Cappellano', 0)",
             // Member 901 in two entries, one of them still with an older
             // spelling of his name; member 902 in one.
             "insert into Calendario (Id, Data, TipologiaCalendario, Clero, Clero_Id) values "
             "(1, '2024-05-12 10:00:00', 'Battesimo', 'Rossi don Mario', 901), "
             "(2, '2024-06-02 11:00:00', 'Matrimonio', 'Rossi don M.', 901), "
             "(3, '2024-06-09 18:00:00', 'Funerale', 'D''Amico don Luca', 902)",
             "insert into Fedeli (Id, Cognome, Batt_Parroco, Comun_Parroco, Cresima_Vescovo, Cresima_Vescovo_id) values "
             "(1, 'Verdi', 'Rossi don Mario', 'Rossi don Mario', 'Rosati mons. Carlo', 903)",
             "insert into FedeliMatrimoni (Id, Coniuge1_id, Matr_Parroco) values (1, 1, 'Rossi don Mario')",
         })
        m_archive->execute(QString::fromUtf8(sql));
    // The rows went in through the archive and not through these datasets, so they are requeried
    // before the windows are built on them.
    for (Dataset *query : {m_db->TableClero, m_db->TableCalendario, m_db->TablePersonalizzazioni})
        query->requery();
    createWindows(Clero::windowEntries(m_db));
}

// Also the place where faults met during scripted windows surface: the message helper collects
// them, and they are turned into a test failure here.
void TestClero::cleanup()
{
    // The windows are bound to datasets that live in the archive, so they must go before it does.
    destroyWindows(Clero::windowEntries(m_db));
    m_archive.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // An answer or window script still pending means that a message or dialog the test counted on
    // did not come up.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Opens the editor the way the list does: the dataset is placed on the member, and "spdAvanti"
// opens the current row. The script must be registered before the press, because the dialog is up
// during it. A failing QVERIFY in here, or in a script, returns from that function or lambda
// alone; the test that called it goes on.
void TestClero::openEditor(qint64 id, std::function<void(TfrmModificaClero &)> script)
{
    QVERIFY(m_db->TableClero->locate(QStringLiteral("Id"), id));
    activate(*frmGrigliaClero);
    // The cast is unchecked and rests on the window name, so the name given here must be that of a
    // TfrmModificaClero.
    m_platform.messages().window(QStringLiteral("frmModificaClero"),
                                 [script](QDialog &shown) { script(static_cast<TfrmModificaClero &>(shown)); });
    press(*frmGrigliaClero, "spdAvanti");
}

// A choice from the lookup's drop-down list, as the user makes it.
void TestClero::choose(DataLookupCombo *lookup, const QString &text)
{
    // findText gives -1 for a text not in the list; without the check the lookup would be set to
    // no entry and the test would go on with an empty choice.
    const int index = lookup->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    lookup->setCurrentIndex(index);
    // A combo box emits activated for a user's choice but not for setCurrentIndex, so the signal
    // is sent by hand for whatever listens to it.
    Q_EMIT lookup->activated(index);
}

// Reads the names in the order and selection the list shows: rowAt turns a visible position into
// the dataset's row, so both the sort and the filter count. With the filter Qualifica like 'v*' it
// gives two names, not four.
QStringList TestClero::visibleNames() const
{
    QStringList names;
    Dataset *clergy = m_db->TableClero;
    const int name = clergy->fieldByName(QStringLiteral("Nominativo"))->index();
    for (int position = 0; position < clergy->recordCount(); ++position)
        names.append(clergy->textAt(clergy->rowAt(position), name));
    return names;
}

// The clergy name of each calendar entry, by entry.
QStringList TestClero::calendar() const
{
    // One text for an entry, such as "2/Rossi don M./901". A null name or key would make the whole
    // text null, as || does in SQL. The order by Id lets a test compare the full list or take
    // entry 3 as the last.
    return m_archive->column(QStringLiteral("select Id || '/' || Clero || '/' || Clero_Id from Calendario order by Id"));
}

// Checks the texts, columns and buttons of the list before it is opened, then its layout and
// window state once it is shown.
void TestClero::listAsTheUserSeesIt()
{
    TfrmGrigliaClero &list = *frmGrigliaClero;
    QCOMPARE(list.windowTitle(), QStringLiteral("Clero"));
    QCOMPARE(list.property("helpContext").toInt(), 1650);
    QCOMPARE(list.DBGrid1->dataSource(), m_db->SourceClero);
    QCOMPARE(list.DBGrid1->columnCount(), 2);
    QCOMPARE(list.DBGrid1->columnField(0), QStringLiteral("Nominativo"));
    QCOMPARE(list.DBGrid1->columnField(1), QStringLiteral("Qualifica"));
    QCOMPARE(list.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Caption and tooltip are joined by a slash, so that one comparison covers both for the six
    // buttons and a failure shows which one differs.
    QStringList buttons;
    for (const char *name : {"spdHelp", "spdRicarica", "spdIndietro", "spdElimina", "spdInserisci", "spdAvanti"}) {
        auto *button = list.findChild<PictureButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        buttons.append(button->text() + u'/' + button->toolTip());
    }
    QCOMPARE(buttons, (QStringList{"Aiuto/Guida in linea del programma", "Ricarica/Ricarica i dati dal database",
                                   "Indietro/Torna indietro", "Elimina/Elimina il record corrente",
                                   "Aggiungi/Aggiunge un nuovo record", "Avanti/và avanti"}));
    QCOMPARE(list.GroupBox1->title(), QStringLiteral("Cerca Per:"));
    QCOMPARE(list.GroupBox1->palette().color(QPalette::Window), QColor(128, 255, 128));
    QCOMPARE(list.Edit1->accessibleName(), QStringLiteral("Nominativo"));
    QCOMPARE(list.Edit2->accessibleName(), QStringLiteral("Qualifica"));

    // Opened over the whole screen, also after the user made it smaller; the
    // two boxes side by side.
    activate(list);
    // Compared after activate, since a layout gives its widgets their final places when the window
    // is shown.
    QVERIFY(list.Edit2->x() > list.Edit1->x());
    QVERIFY(list.windowState() & Qt::WindowMaximized);
    list.hide();
    list.setWindowState(Qt::WindowNoState);
    activate(list);
    QVERIFY(list.windowState() & Qt::WindowMaximized);
}

// Uses real mouse clicks on the header, so the path from the title to the dataset's sort is tested
// along with the resulting order.
void TestClero::titleClickSortsAndTheLayoutJoinsItsKey()
{
    TfrmGrigliaClero &list = *frmGrigliaClero;
    activate(list);
    QHeaderView *titles = list.DBGrid1->horizontalHeader();
    // Ten pixels into the second title and halfway down: inside the "Qualifica" section and away
    // from its left edge, where a press could start a column resize instead of a click.
    const QPoint qualification(titles->sectionViewportPosition(1) + 10, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, qualification);
    QCOMPARE(list.query()->sort(), QStringLiteral("Qualifica ASC"));
    // Ascending by qualification: Cappellano (904), Parroco (901), Vescovo (903), Vicario
    // parrocchiale (902). The second click turns the order round, so 902 comes first.
    QCOMPARE(visibleNames(), (QStringList{"Rossetti padre Pio", "Rossi don Mario", "Rosati mons. Carlo", "D'Amico don Luca"}));
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, qualification);
    QCOMPARE(list.query()->sort(), QStringLiteral("Qualifica DESC"));
    // first() must not be called on an empty list, so emptiness is reported as a failure
    // beforehand.
    QVERIFY(!visibleNames().isEmpty());
    QCOMPARE(visibleNames().first(), QStringLiteral("D'Amico don Luca"));

    // The menu is looked up by its window's name and must be the very object the list holds, tied
    // to the list's own grid.
    GridLayoutMenu *menu = GridLayoutMenu::find(QStringLiteral("frmGrigliaClero"));
    QVERIFY(menu);
    QCOMPARE(menu, list.layoutMenu);
    QCOMPARE(menu->grid(), list.DBGrid1);
    QVERIFY(GridLayoutMenu::startUpKeys().contains(menu->key()));
    QStringList items;
    for (QAction *action : list.DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva la Griglia", "Elimina Colonna", "Reset Griglia"}));
}

// The filter column holds the exact text the two boxes must build: a condition for a box is its
// text followed by a star, and two conditions are joined by "and", the name first. The names
// column is in order of Nominativo, the order of the list before any title click.
void TestClero::search_data()
{
    QTest::addColumn<QString>("nominativo");
    QTest::addColumn<QString>("qualifica");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");

    // The match ignores case: "ros" fits Rossi, Rosati and Rossetti, and "par" leaves the one who
    // is Parroco.
    QTest::newRow("name and qualification") << "ros"
                                            << "par"
                                            << "Nominativo like 'ros*' and Qualifica like 'par*'"
                                            << QStringList{"Rossi don Mario"};
    // One letter more than "Ros" drops Rosati.
    QTest::newRow("name alone") << "Ross"
                                << ""
                                << "Nominativo like 'Ross*'" << QStringList{"Rossetti padre Pio", "Rossi don Mario"};
    // The apostrophe would end the quoted text in the filter, so D'Am has to become D''Am there
    // while still finding D'Amico.
    QTest::newRow("an apostrophe, doubled") << "D'Am"
                                            << ""
                                            << "Nominativo like 'D''Am*'" << QStringList{"D'Amico don Luca"};
    // "v" fits both Vescovo and Vicario parrocchiale.
    QTest::newRow("qualification alone") << ""
                                         << "v"
                                         << "Qualifica like 'v*'" << QStringList{"D'Amico don Luca", "Rosati mons. Carlo"};
    QTest::newRow("a star is no condition") << "*"
                                            << "Ves"
                                            << "Qualifica like 'Ves*'" << QStringList{"Rosati mons. Carlo"};
    QTest::newRow("two stars, every member")
        << "*"
        << "*"
        << "" << QStringList{"D'Amico don Luca", "Rosati mons. Carlo", "Rossetti padre Pio", "Rossi don Mario"};
    QTest::newRow("nobody") << "Zz"
                            << ""
                            << "Nominativo like 'Zz*'" << QStringList{};
}

// Types into the boxes and compares the filter straight after the last key: no button and no Enter
// is needed. An empty text sends no keys, so that box adds no condition.
void TestClero::search()
{
    QFETCH(QString, nominativo);
    QFETCH(QString, qualifica);
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    TfrmGrigliaClero &list = *frmGrigliaClero;
    activate(list);
    // The qualification typed first still joins the filter second.
    QTest::keyClicks(list.Edit2, qualifica);
    QTest::keyClicks(list.Edit1, nominativo);
    QCOMPARE(list.query()->filter(), filter);
    QCOMPARE(visibleNames(), names);

    // Emptying the boxes shows every member again.
    list.GroupBox1->clear();
    QVERIFY(list.query()->filter().isEmpty());
    // The four members that init stored.
    QCOMPARE(list.query()->recordCount(), 4);
}

// Looks at the closed editor first, then opens it from the list twice: once to read a member and
// once to change one whose qualification the lookup does not offer.
void TestClero::editorAsTheUserSeesIt()
{
    TfrmModificaClero &editor = *frmModificaClero;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Clero"));
    QCOMPARE(editor.property("helpContext").toInt(), 2100);
    QCOMPARE(editor.DBEdit1->accessibleName(), QStringLiteral("Nominativo"));
    QCOMPARE(editor.DBLookupComboBox1->accessibleName(), QStringLiteral("Qualifica"));
    QCOMPARE(editor.DBCheckBox1->text(), QStringLiteral("Vescovo"));
    QCOMPARE(editor.spdAnnulla->toolTip(), QStringLiteral("Torna indietro senza salvare"));
    QCOMPARE(editor.spdIndietro->toolTip(), QStringLiteral("Torna indietro"));
    // Every qualification is offered, by its description.
    QStringList offered;
    for (int k = 0; k < editor.DBLookupComboBox1->count(); ++k)
        offered.append(editor.DBLookupComboBox1->itemText(k));
    // Compared with the table and not with a fixed list, so the test holds whatever qualifications
    // the archive contains, as long as they are offered in this order.
    QCOMPARE(offered, m_archive->column(QStringLiteral("select Descrizione from Qualifiche order by Descrizione")));

    // For an existing member "Annulla" and "Salva" stay hidden; "Indietro" is the way out. The
    // stored -1 shows as a ticked box.
    openEditor(903, [&](TfrmModificaClero &shown) {
        QVERIFY(!shown.spdAnnulla->isVisible());
        QVERIFY(!shown.spdSalva->isVisible());
        QCOMPARE(shown.DBEdit1->text(), QStringLiteral("Rosati mons. Carlo"));
        QCOMPARE(shown.DBLookupComboBox1->text(), QStringLiteral("Vescovo"));
        QVERIFY(shown.DBCheckBox1->isChecked());
        press(shown, "spdIndietro");
    });
    // A qualification no longer in the list shows nothing and is kept.
    openEditor(904, [&](TfrmModificaClero &shown) {
        QCOMPARE(shown.DBLookupComboBox1->text(), QString());
        QVERIFY(!shown.DBCheckBox1->isChecked());
        // End drops any selection and puts the cursor after the last letter, so that the typed
        // text is added to the name and does not replace it.
        QTest::keyClick(shown.DBEdit1, Qt::Key_End);
        QTest::keyClicks(shown.DBEdit1, QStringLiteral(" OFM"));
        press(shown, "spdIndietro");
    });
    // The lookup showed an empty text for "Cappellano", yet saving the new name must not write
    // that emptiness back over the stored qualification.
    QCOMPARE(value(QStringLiteral("select Nominativo || '/' || Qualifica from Clero where Id = 904")),
             QStringLiteral("Rossetti padre Pio OFM/Cappellano"));
}

// Compares the text alone and runs nothing. The statement copies the name from the Clero row
// through the join, so the member has to be stored before it is run; the key in the where clause
// limits it to that member's entries.
void TestClero::theCalendarStatementAsWritten()
{
    QCOMPARE(Clero::rinominaInCalendario(901),
             QStringLiteral("UPDATE Calendario INNER JOIN Clero ON calendario.Clero_Id = Clero.Id SET calendario.Clero = "
                            "[Clero].[Nominativo] where Clero.Id=901"));
}

// Follows one rename through the tables. The new name contains an apostrophe, so it also shows
// that the name passes through the save and the calendar update unharmed.
void TestClero::renameFollowsInTheCalendarOnly()
{
    // The calendar list stands on the renamed member's older entry.
    QVERIFY(m_db->TableCalendario->locate(QStringLiteral("Id"), 2));
    openEditor(901, [&](TfrmModificaClero &editor) {
        // With the old name selected, the typing replaces it.
        editor.DBEdit1->selectAll();
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Rossi D'Angelo don Mario"));
        QVERIFY(editor.nominativoModificato());
        press(editor, "spdIndietro");
    });
    // Saving clears the flag, so a later visit to the editor does not start out as a rename.
    QVERIFY(!frmModificaClero->nominativoModificato());
    QCOMPARE(value(QStringLiteral("select Nominativo from Clero where Id = 901")), QStringLiteral("Rossi D'Angelo don Mario"));
    // Entry 2 held "Rossi don M." and still gets the new name: entries are matched by Clero_Id and
    // not by the old text. Entry 3 belongs to 902 and keeps its own.
    QCOMPARE(calendar(),
             (QStringList{"1/Rossi D'Angelo don Mario/901", "2/Rossi D'Angelo don Mario/901", "3/D'Amico don Luca/902"}));
    // The calendar list shows the new name and stays where it was.
    Dataset *entries = m_db->TableCalendario;
    // The dataset has to be read again to show the new name, and doing so must not move it off the
    // entry it stood on.
    QCOMPARE(entries->fieldByName(QStringLiteral("Id"))->asInteger(), 2);
    QCOMPARE(entries->fieldByName(QStringLiteral("Clero"))->asString(), QStringLiteral("Rossi D'Angelo don Mario"));
    // The sacraments and the marriage keep the name they were written with.
    QCOMPARE(value(QStringLiteral("select Batt_Parroco || '/' || Comun_Parroco || '/' || Cresima_Vescovo from Fedeli "
                                  "where Id = 1")),
             QStringLiteral("Rossi don Mario/Rossi don Mario/Rosati mons. Carlo"));
    QCOMPARE(value(QStringLiteral("select Matr_Parroco from FedeliMatrimoni where Id = 1")), QStringLiteral("Rossi don Mario"));
}

// Each row names one action for the editor of member 901 and what must be stored afterwards. He
// starts as "Parroco/0", so the last row expects no difference.
void TestClero::otherChangesLeaveTheCalendar_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("stored"); // Qualifica/Vescovo
    QTest::newRow("a qualification chosen") << "choose"
                                            << "Vicario parrocchiale/0";
    QTest::newRow("the qualification cleared") << "clear"
                                               << "null/0";
    QTest::newRow("made a bishop") << "bishop"
                                   << "Parroco/-1";
    QTest::newRow("the name box clicked, nothing typed") << "click"
                                                         << "Parroco/0";
}

// Carries out the named action, checks the editor's two flags and leaves by "Indietro", which
// saves. The flags differ in scope: changed() covers any field, nominativoModificato() the name
// alone.
void TestClero::otherChangesLeaveTheCalendar()
{
    QFETCH(QString, change);
    QFETCH(QString, stored);
    openEditor(901, [&](TfrmModificaClero &editor) {
        QVERIFY(!editor.changed());
        if (change == QLatin1String("choose")) {
            choose(editor.DBLookupComboBox1, QStringLiteral("Vicario parrocchiale"));
        } else if (change == QLatin1String("clear")) {
            editor.DBLookupComboBox1->setFocus();
            // Delete empties the lookup, and the field is stored as null and not as an empty text:
            // the query below turns null into the word "null" to tell them apart.
            QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Delete);
            QCOMPARE(editor.DBLookupComboBox1->text(), QString());
        } else if (change == QLatin1String("bishop")) {
            // Eight pixels from the left edge, halfway down, hits the tick box itself; the centre
            // of a wide check box may lie beyond its label, where a click does nothing.
            QTest::mouseClick(editor.DBCheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(8, editor.DBCheckBox1->height() / 2));
        } else {
            QTest::mouseClick(editor.DBEdit1, Qt::LeftButton);
            QTest::keyClick(editor.DBEdit1, Qt::Key_End);
        }
        // Three of the actions change a field; clicking into the name and moving the cursor must
        // not count as a change.
        QCOMPARE(editor.changed(), change != QLatin1String("click"));
        QVERIFY(!editor.nominativoModificato());
        press(editor, "spdIndietro");
    });
    QCOMPARE(value(QStringLiteral("select ifnull(Qualifica, 'null') || '/' || Vescovo from Clero where Id = 901")), stored);
    // The older spelling in the second entry shows that no update ran.
    QCOMPARE(calendar(), (QStringList{"1/Rossi don Mario/901", "2/Rossi don M./901", "3/D'Amico don Luca/902"}));
}

// The four old members appear by key. A new one appears as name/qualification/bishop, because its
// key is not known in advance.
void TestClero::addWithoutNameIsRefused_data()
{
    QTest::addColumn<bool>("cancel"); // "Annulla" after the refusal; else a name typed
    QTest::addColumn<QStringList>("members");
    QTest::newRow("then Annulla") << true << QStringList{"901", "902", "903", "904"};
    QTest::newRow("then a name") << false << QStringList{"901", "902", "903", "904", "Bianchi don Paolo/Diacono/0"};
}

// Covers a new member from the button to the end: the row exists while the editor is open, leaving
// without a name is refused, and then either "Annulla" takes the row away again or a name
// completes it.
void TestClero::addWithoutNameIsRefused()
{
    QFETCH(bool, cancel);
    QFETCH(QStringList, members);
    TfrmGrigliaClero &list = *frmGrigliaClero;
    activate(list);
    // Both searches are set first on purpose. A new row without a name would not match D'A*, so
    // the list has to drop its filter before the editor can stand on that row.
    QTest::keyClicks(list.Edit1, QStringLiteral("D'A"));
    QTest::keyClicks(list.Edit2, QStringLiteral("Vic"));
    QString stored;
    m_platform.messages().window(QStringLiteral("frmModificaClero"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaClero &>(shown);
        // Stored at once, no bishop, with both searches set aside so that the
        // new row is the editor's.
        stored = value(QStringLiteral("select ifnull(Nominativo, 'null') || '/' || Vescovo from Clero where Id > 904"));
        QCOMPARE(list.Edit1->text(), QString());
        QCOMPARE(list.Edit2->text(), QString());
        QVERIFY(list.query()->filter().isEmpty());
        QVERIFY(editor.spdAnnulla->isVisible());
        QVERIFY(editor.changed());
        QCOMPARE(editor.DBEdit1->text(), QString());

        // Moves the focus off the name, so that finding it there after the refusal proves that it
        // was put back.
        editor.DBLookupComboBox1->setFocus();
        // Queued before the press, because the message comes up during it.
        m_platform.messages().answer(QStringLiteral("Attenzione manca il nominativo"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QVERIFY(editor.saveFailed());
        // The focus is on the name once the message has given the window back.
        QCoreApplication::processEvents();
        QVERIFY(editor.DBEdit1->hasFocus());
        if (cancel) {
            // Removes the row that was inserted for the new member: the table must be back to
            // four.
            press(editor, "spdAnnulla");
            return;
        }
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Bianchi don Paolo"));
        choose(editor.DBLookupComboBox1, QStringLiteral("Diacono"));
        press(editor, "spdIndietro");
    });
    press(list, "spdInserisci");
    QCOMPARE(stored, QStringLiteral("null/0"));
    // One message in either case: neither "Annulla" nor the second "Indietro" with a name may ask
    // or complain.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(m_archive->column(QStringLiteral("select case when Id <= 904 then Id else Nominativo || '/' || Qualifica || '/' "
                                              "|| Vescovo end from Clero order by Id")),
             members);
    // The editor object is kept between visits, so "Annulla", shown for a new member, has to be
    // hidden again for the next existing one.
    QVERIFY(!frmModificaClero->spdAnnulla->isVisible());
}

// Preset values come from Personalizzazioni, one row for a table and field. They must be in the
// stored row and in the editor before the user types anything.
void TestClero::addTakesThePresetValues()
{
    // The row for Fedeli belongs to another table and must not disturb the new member.
    m_archive->execute(QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values "
                                      "('Clero', 'Qualifica', 't', 'Parroco'), ('Clero', 'Vescovo', 'n', '-1'), "
                                      "('Fedeli', 'Sesso', 't', 'F')"));
    m_db->TablePersonalizzazioni->requery();
    activate(*frmGrigliaClero);
    QString stored;
    m_platform.messages().window(QStringLiteral("frmModificaClero"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaClero &>(shown);
        stored = value(QStringLiteral("select Qualifica || '/' || Vescovo from Clero where Id > 904"));
        QCOMPARE(editor.DBLookupComboBox1->text(), QStringLiteral("Parroco"));
        QVERIFY(editor.DBCheckBox1->isChecked());
        press(editor, "spdAnnulla");
    });
    press(*frmGrigliaClero, "spdInserisci");
    QCOMPARE(stored, QStringLiteral("Parroco/-1"));
    // "Annulla" also removes a row that was filled from presets.
    QCOMPARE(value(QStringLiteral("select count(*) from Clero")), QStringLiteral("4"));
    // Looking up the presets must not leave a filter on the shared dataset, where it would hide
    // rows from its other users.
    QVERIFY(m_db->TablePersonalizzazioni->filter().isEmpty());
}

// nuovoClero opens the same editor as the list's button, but without the list being shown. The
// caller relies on where the dataset stands on return.
void TestClero::newMemberFromAnotherEditor()
{
    // The list is not open: another editor's button adds the member.
    QVERIFY(!frmGrigliaClero->isVisible());
    m_platform.messages().window(QStringLiteral("frmModificaClero"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaClero &>(shown);
        QVERIFY(editor.spdAnnulla->isVisible());
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Neri don Giorgio"));
        press(editor, "spdIndietro");
    });
    nuovoClero();
    // The new member is the current one, for the caller's lookup.
    QCOMPARE(m_db->TableClero->fieldByName(QStringLiteral("Nominativo"))->asString(), QStringLiteral("Neri don Giorgio"));
    // A key above 904 shows that the row was added and that none of the four was overwritten.
    QVERIFY(m_db->TableClero->fieldByName(QStringLiteral("Id"))->asInteger() > 904);
    QCOMPARE(value(QStringLiteral("select count(*) from Clero where Nominativo = 'Neri don Giorgio'")), QStringLiteral("1"));
    QVERIFY(!frmModificaClero->spdAnnulla->isVisible());
}

void TestClero::deleteAsksFirst_data()
{
    // The button travels as an int through the data table and is cast back when the answer is
    // queued. The second column is a count held as text, because value() returns a QString.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << "0";
    QTest::newRow("no") << int(QMessageBox::No) << "1";
}

// Deletes the current row of the list, hence the locate first. The question must come up in both
// cases, and the row goes only after "Yes".
void TestClero::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    QVERIFY(m_db->TableClero->locate(QStringLiteral("Id"), 902));
    activate(*frmGrigliaClero);
    m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare il record selezionato?"),
                                 QMessageBox::StandardButton(answer));
    press(*frmGrigliaClero, "spdElimina");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(value(QStringLiteral("select count(*) from Clero where Id = 902")), left);
    // The calendar entry keeps both the name and the key.
    QVERIFY(!calendar().isEmpty());
    // Holds for both answers: deleting the member does not touch the entries that refer to him, so
    // their key may name nobody.
    QCOMPARE(calendar().last(), QStringLiteral("3/D'Amico don Luca/902"));
}

// The shown column has two uses: the name to find in the editor, and, when empty, the sign that no
// editor may open.
void TestClero::openMember_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("shown"); // empty when no editor opens
    QTest::newRow("an existing member") << qint64(903) << "Rosati mons. Carlo";
    QTest::newRow("no key") << qint64(0) << "";
    QTest::newRow("a key that names nobody") << qint64(999999) << "";
}

// Opens the editor by key through apriMembroClero, for a member other than the current one.
void TestClero::openMember()
{
    QFETCH(qint64, id);
    QFETCH(QString, shown);
    // Starts on 901, which none of the rows ask for, so that a moved dataset can be told from one
    // left in place.
    QVERIFY(m_db->TableClero->locate(QStringLiteral("Id"), 901));
    QString seen;
    // A script is registered only if the editor is expected; one left unused would make cleanup
    // fail on its pending count.
    if (!shown.isEmpty())
        m_platform.messages().window(QStringLiteral("frmModificaClero"), [&](QDialog &editor) {
            seen = static_cast<TfrmModificaClero &>(editor).DBEdit1->text();
            press(editor, "spdIndietro");
        });
    apriMembroClero(id);
    QCOMPARE(seen, shown);
    QCOMPARE(m_platform.messages().windows().size(), shown.isEmpty() ? 0 : 1);
    // A key that finds no member leaves the list where it stood.
    if (shown.isEmpty())
        QCOMPARE(m_db->TableClero->fieldByName(QStringLiteral("Id"))->asInteger(), 901);
}

// Supplies main with an application object that widgets can use. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestClero)
#include "tst_forms_clero.moc"
