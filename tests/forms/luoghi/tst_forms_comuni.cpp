// The municipalities: the list with its six searches, grid and layout menu, the
// editor with its province that brings the region, and the new municipality
// that starts with the postcode "00000". The rows are the test's own, so the
// tests hold on the sample data and on the full Italian reference data alike.

#include "Comuni.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "FocusColours.h"
#include "FormsArchive.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "SearchBoxes.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmModificaComuni.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {

// The boxes of the list by designer name, with the column each searches.
const QList<QPair<QString, QString>> searchedColumns = {
    {"Edit1", "Comune"},    {"Edit2", "COD_ISTAT"}, {"Edit3", "CODICE_F"},
    {"Edit4", "Provincia"}, {"Edit5", "PrefNaz"},   {"txtCap", "Cap"},
};

} // namespace

// Drives the list and editor windows as a user would and then checks what reached the database. Qt
// Test calls init() before and cleanup() after each test function and each data row, so no test
// sees another's changes. The editor runs inside the button press that opens it: its steps are
// therefore handed over as a script beforehand, and the code after the press sees the finished
// result. Results are read back with SQL through value(), not from the windows alone.
class TestComuni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listAsTheUserSeesIt();
    void searchBoxesInTheirColumns();
    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills the
    // table, the second runs once for each row.
    void search_data();
    void search();
    void titleClickSortsAndTheLayoutJoinsItsKey();
    void editorAsTheUserSeesIt();
    void provinceBringsItsRegion_data();
    void provinceBringsItsRegion();
    void lookupsClearOnDelete_data();
    void lookupsClearOnDelete();
    void capoluogoIsAChange();
    void emptyNameIsRefused();
    void addStartsWith00000AndAnnullaRemovesIt();
    void newMunicipalityFromAnotherEditor();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void openMunicipality_data();
    void openMunicipality();

private:
    // The script runs while the editor is open and has to close it, usually with spdIndietro.
    // Lambdas may capture locals by reference, because openEditor() returns only after the script
    // has run.
    void openEditor(qint64 id, std::function<void(TfrmModificaComuni &)> script);
    static void choose(DataLookupCombo *lookup, const QString &text);
    QString value(const QString &sql) const { return m_archive->value(sql); }
    QStringList visibleIds() const;

    // Declared before m_archive and so destroyed after it.
    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    // Borrowed from m_archive, never deleted here. It is good only from init() until cleanup()
    // resets the archive.
    Tform_DB *m_db = nullptr;
};

void TestComuni::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    // A failed check leaves init() at once, before anything uses the archive, and Qt Test does not
    // run the test function.
    QVERIFY(m_archive->isValid());
    m_db = &m_archive->db();
    // Tables that others refer to are filled first. Each municipality has its role: 90002 has an
    // apostrophe and all three lookups filled, 90003 is a capoluogo and the birthplace of a
    // person, 90005 has a postcode with leading zeros, and 90006 has a region but no province.
    // Province ZZ has region 901 and ZY has none, which the province tests depend on. A change to
    // a value here has to be followed in the expected texts below.
    for (const char *sql : {
             "insert into regioni (IDRegione, Descrizione) values (901, 'Regione Zeta'), (902, 'Regione Ypsilon')",
             "insert into Province (PROVINCIA, CAPOLUOGO, CODPROV, Regione_ID) values ('ZZ', 'Zzolla', 901, 901), "
             "('ZY', 'Zyburgo', 902, null)",
             "insert into Nazioni (IDNazione, DENOMINAZ) values (9001, 'ZZLANDIA')",
             "insert into Comuni (ID, Comune, Provincia, Cap, COD_ISTAT, CODICE_F, PrefNaz, Capoluogo, Regione_ID, Nazione_ID) "
             "values "
             "(90001, 'Zzolla', 'ZZ', '99100', '999001', 'Z901', '0991', -1, 901, 9001), "
             "(90002, 'Zzolla d''Arda', 'ZZ', '99010', '999002', 'Z902', '0992', 0, 901, 9001), "
             "(90003, 'Zyburgo', 'ZY', '99200', '998001', 'Z801', '0981', -1, null, 9001), "
             "(90004, 'Sant''Arsenio di Prova', 'ZY', '99210', '998002', 'Z802', '0982', 0, null, 9001), "
             "(90005, 'Zagarolo di Prova', 'RM', '00139', '998003', 'Z803', '06', 0, 12, 9001), "
             "(90006, 'Zzeta Bassa', null, '99300', '997001', 'Z701', '0971', 0, 902, 9001)",
             "insert into Fedeli (Id, Cognome, LuogoNascita_id) values (1, 'Rossi', 90003)",
         })
        m_archive->execute(QString::fromUtf8(sql));
    // The rows went in by plain SQL, past the datasets, so the four tables are read again before
    // the windows are built on them.
    for (Dataset *query : {m_db->TableComuni, m_db->TableProvince, m_db->TableRegioni, m_db->TableNazioni})
        query->requery();
    // From here the tests can use frmGrigliaComuni and frmModificaComuni. It comes last because
    // the windows work on m_db.
    createWindows(Comuni::windowEntries(m_db));
}

void TestComuni::cleanup()
{
    // The windows go before the archive, since they are built on the database object it owns.
    destroyWindows(Comuni::windowEntries(m_db));
    m_archive.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // An answer or window script that was prepared but never used fails the test, so a message or
    // an editor that no longer appears is noticed even where the test itself does not look for it.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Opens the editor on the municipality with this key by way of the list, then lets the script act
// on it. A check that fails here leaves only this helper, and the calling test goes on to its next
// line.
void TestComuni::openEditor(qint64 id, std::function<void(TfrmModificaComuni &)> script)
{
    // The arrow button opens the current record, so the right one has to be current before the
    // press.
    QVERIFY(m_db->TableComuni->locate(QStringLiteral("ID"), id));
    activate(*frmGrigliaComuni);
    // Prepared before the press, which does not return until the editor is closed. The cast relies
    // on the window name given here, which belongs to TfrmModificaComuni.
    m_platform.messages().window(QStringLiteral("frmModificaComuni"),
                                 [script](QDialog &shown) { script(static_cast<TfrmModificaComuni &>(shown)); });
    press(*frmGrigliaComuni, "spdAvanti");
}

// A choice from the lookup's drop-down list, as the user makes it.
void TestComuni::choose(DataLookupCombo *lookup, const QString &text)
{
    // findText() compares the whole text by default, so Zzolla finds the province of that name and
    // not a longer entry beginning with it.
    const int index = lookup->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    lookup->setCurrentIndex(index);
    // Setting the index from code does not send activated(), which a combo box keeps for the
    // user's own choice. Without this line, whatever the form does on a choice would not happen.
    Q_EMIT lookup->activated(index);
}

// Gives the keys in the order of the rows under the current filter and sort, so a comparison with
// a list of keys checks the order as well as the content. It reads by position and does not call
// first() or next().
QStringList TestComuni::visibleIds() const
{
    QStringList ids;
    Dataset *comuni = m_db->TableComuni;
    const int key = comuni->fieldByName(QStringLiteral("ID"))->index();
    for (int position = 0; position < comuni->recordCount(); ++position)
        ids.append(comuni->textAt(comuni->rowAt(position), key));
    return ids;
}

void TestComuni::listAsTheUserSeesIt()
{
    TfrmGrigliaComuni &list = *frmGrigliaComuni;
    QCOMPARE(list.windowTitle(), QStringLiteral("Comuni"));
    QCOMPARE(list.property("helpContext").toInt(), 1050);
    // Field, title and width of each column, left to right. The comparison includes the order, and
    // the title click test counts on Provincia being at index 1.
    const QList<DataGrid::Column> columns = {
        {"Comune", "Comune", 300},       {"Provincia", "Prov.", 40},        {"Cap", "Cap", 80},
        {"COD_ISTAT", "Cod. Istat", 80}, {"CODICE_F", "Cod. Belfiore", 80}, {"PrefNaz", "Prefisso Tel.", 80}};
    QCOMPARE(list.DBGrid1->columns(), columns);
    QCOMPARE(list.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(list.spdAvanti->toolTip(), QStringLiteral("và avanti"));
    QCOMPARE(list.spdRicarica->toolTip(), QStringLiteral("Ricarica i dati dal database"));
    QCOMPARE(list.GroupBox1->title(), QStringLiteral("Cerca Per:"));
    QCOMPARE(list.GroupBox1->palette().color(QPalette::Window), QColor(128, 255, 128));

    // Opened over the whole screen, also after the user made it smaller.
    activate(list);
    QVERIFY(list.windowState() & Qt::WindowMaximized);
    // Hidden and set back to normal size, so that the second activate() has to maximise the window
    // again and cannot pass on the state left by the first.
    list.hide();
    list.setWindowState(Qt::WindowNoState);
    activate(list);
    QVERIFY(list.windowState() & Qt::WindowMaximized);
}

void TestComuni::searchBoxesInTheirColumns()
{
    TfrmGrigliaComuni &list = *frmGrigliaComuni;
    activate(list);
    QCOMPARE(list.Edit1->accessibleName(), QStringLiteral("Descrizione"));
    QCOMPARE(list.Edit4->accessibleName(), QStringLiteral("Provincia"));
    QCOMPARE(list.txtCap->accessibleName(), QStringLiteral("Cap"));
    QCOMPARE(list.Edit2->accessibleName(), QStringLiteral("Codice Istat"));
    QCOMPARE(list.Edit3->accessibleName(), QStringLiteral("Codice Belfiore"));
    QCOMPARE(list.Edit5->accessibleName(), QStringLiteral("Prefisso"));
    // Each list runs from top to bottom. The numbers in the names do not follow the places: Edit4
    // stands under Edit1, and txtCap closes the first column.
    const QList<QList<QLineEdit *>> columns = {{list.Edit1, list.Edit4, list.txtCap}, {list.Edit2, list.Edit3, list.Edit5}};
    for (const QList<QLineEdit *> &column : columns)
        for (int k = 1; k < column.size(); ++k) {
            QCOMPARE(column[k]->x(), column[0]->x());
            QVERIFY(column[k]->y() > column[k - 1]->y());
        }
    QVERIFY(list.Edit2->x() > list.Edit1->x());

    // Enter and Down go down a column and on to the next, Up goes back; the
    // box with the focus is aqua, the one left white again.
    list.Edit1->setFocus();
    QCOMPARE(list.Edit1->palette().color(QPalette::Base), FocusColours::focused());
    QTest::keyClick(list.Edit1, Qt::Key_Return);
    QVERIFY(list.Edit4->hasFocus());
    QCOMPARE(list.Edit1->palette().color(QPalette::Base), FocusColours::left());
    QTest::keyClick(list.Edit4, Qt::Key_Down);
    QVERIFY(list.txtCap->hasFocus());
    // txtCap is the last box of the first column, so Enter goes to the top of the second, and Up
    // from there has to come back.
    QTest::keyClick(list.txtCap, Qt::Key_Return);
    QVERIFY(list.Edit2->hasFocus());
    QTest::keyClick(list.Edit2, Qt::Key_Up);
    QVERIFY(list.txtCap->hasFocus());
}

// The conditions are expected in one fixed order, Comune, COD_ISTAT, CODICE_F, Provincia, PrefNaz,
// Cap, whatever the order of typing. The last column of the table chooses how strictly search()
// compares the rows found.
void TestComuni::search_data()
{
    QTest::addColumn<QStringList>("typed"); // box=text, in the order typed
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("ids"); // the test's rows found
    QTest::addColumn<bool>("onlyThese");  // no other row of the archive can match

    // The doubled apostrophe keeps the quoted text from ending after Sant. Other municipalities of
    // the archive may begin the same way, hence false.
    QTest::newRow("an apostrophe, doubled") << QStringList{"Edit1=Sant'A"} << "Comune like 'Sant''A*'" << QStringList{"90004"}
                                            << false;
    QTest::newRow("province and postcode") << QStringList{"Edit4=RM", "txtCap=001"} << "Provincia like 'RM*' and Cap like '001*'"
                                           << QStringList{"90005"} << false;
    // The small z also finds the capital one. Both 99100 and 99010 begin with 99, so 90001 and
    // 90002 are found.
    QTest::newRow("the postcode typed first still comes last")
        << QStringList{"txtCap=99", "Edit1=zzolla"} << "Comune like 'zzolla*' and Cap like '99*'" << QStringList{"90001", "90002"}
        << true;
    // Row 90002, for example, has 999002, Z902, ZZ, 0992 and 99010, and each begins with the text
    // typed in its box. Zzeta Bassa already fails on the name.
    QTest::newRow("all six, in their order")
        << QStringList{"txtCap=99", "Edit5=099", "Edit4=ZZ", "Edit3=Z90", "Edit2=9990", "Edit1=Zzolla"}
        << "Comune like 'Zzolla*' and COD_ISTAT like '9990*' and CODICE_F like 'Z90*' and Provincia like 'ZZ*' and "
           "PrefNaz like '099*' and Cap like '99*'"
        << QStringList{"90001", "90002"} << true;
    // The keys are in order of name, not of number: Sant'Arsenio di Prova (90004) comes before
    // Zyburgo (90003).
    QTest::newRow("a star is no condition") << QStringList{"Edit1=*", "Edit4=ZY"} << "Provincia like 'ZY*'"
                                            << QStringList{"90004", "90003"} << true;
    QTest::newRow("the codes alone") << QStringList{"Edit3=Z7", "Edit5=097"} << "CODICE_F like 'Z7*' and PrefNaz like '097*'"
                                     << QStringList{"90006"} << true;
}

void TestComuni::search()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, filter);
    QFETCH(QStringList, ids);
    QFETCH(bool, onlyThese);
    TfrmGrigliaComuni &list = *frmGrigliaComuni;
    activate(list);
    for (const QString &entry : typed) {
        const QString name = entry.section(u'=', 0, 0);
        auto *box = list.findChild<QLineEdit *>(name);
        QVERIFY2(box, qPrintable(name));
        // Typed key by key into the box, so the filter has to come from the form's own reaction to
        // typing. Everything after the first equals sign is the text.
        QTest::keyClicks(box, entry.section(u'=', 1));
    }
    QCOMPARE(list.query()->filter(), filter);

    const QStringList found = visibleIds();
    if (onlyThese) {
        QCOMPARE(found, ids);
    } else {
        // Other rows may match too, so the expected keys need only be among those found, and the
        // loop below checks that no row is there wrongly.
        for (const QString &id : ids)
            QVERIFY2(found.contains(id), qPrintable(id));
        // Every row shown begins, in each searched column, with what was typed.
        Dataset *comuni = list.query();
        for (comuni->first(); !comuni->eof(); comuni->next())
            for (const QString &entry : typed) {
                // The result is used without a test for the end of the list, so data rows may name
                // only boxes found in searchedColumns. A row that types a star must have onlyThese
                // true, because no shown value is expected to begin with a star.
                const QString column = std::find_if(searchedColumns.begin(), searchedColumns.end(), [&](const auto &c) {
                                           return c.first == entry.section(u'=', 0, 0);
                                       })->second;
                const QString shown = comuni->fieldByName(column)->asString();
                // Case is ignored here as it is in the filter, where zzolla finds Zzolla.
                QVERIFY2(shown.startsWith(entry.section(u'=', 1), Qt::CaseInsensitive), qPrintable(shown));
            }
    }

    // Emptying the boxes shows every municipality of today again; the ceased
    // ones are never listed.
    list.GroupBox1->clear();
    QVERIFY(list.query()->filter().isEmpty());
    // The expected number comes from the database at run time, so it holds for an archive of any
    // size.
    QCOMPARE(list.query()->recordCount(), value(QStringLiteral("select count(*) from Comuni where Soppresso is null")).toInt());
}

void TestComuni::titleClickSortsAndTheLayoutJoinsItsKey()
{
    TfrmGrigliaComuni &list = *frmGrigliaComuni;
    activate(list);
    QHeaderView *titles = list.DBGrid1->horizontalHeader();
    // A point in the title of the second column, Provincia: ten pixels from its left edge, to stay
    // off the border where a drag would resize the column, and at half the height.
    const QPoint province(titles->sectionViewportPosition(1) + 10, titles->height() / 2);
    // The click goes to the viewport, since that is the widget in a header view that receives the
    // mouse.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, province);
    QCOMPARE(list.query()->sort(), QStringLiteral("Provincia ASC"));
    // The same title again turns the order round instead of sorting afresh.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, province);
    QCOMPARE(list.query()->sort(), QStringLiteral("Provincia DESC"));

    // The menu is looked up by its key, then checked to belong to this very grid and to have its
    // key among those known at start-up.
    GridLayoutMenu *menu = GridLayoutMenu::find(QStringLiteral("frmGrigliaComuni_Griglia"));
    QVERIFY(menu);
    QCOMPARE(menu->grid(), list.DBGrid1);
    QVERIFY(GridLayoutMenu::startUpKeys().contains(menu->key()));
    QStringList items;
    for (QAction *action : list.DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Salva Griglia", "Elimina Colonna", "Reset Griglia"}));
}

void TestComuni::editorAsTheUserSeesIt()
{
    TfrmModificaComuni &editor = *frmModificaComuni;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Comuni"));
    QCOMPARE(editor.property("helpContext").toInt(), 1000);
    QCOMPARE(editor.DBCheckBox1->text(), QStringLiteral("Capoluogo"));
    const QList<QPair<QWidget *, const char *>> labelled = {
        {editor.DBEdit1, "Descrizione"},         {editor.DBEdit2, "Cap"},
        {editor.DBEdit3, "Codice Istat"},        {editor.DBEdit4, "Codice Belfiore"},
        {editor.DBEdit5, "Prefisso Telefonico"}, {editor.DBLookupComboBox1, "Provincia"},
        {editor.DBLookupComboBox2, "Regione"},   {editor.DBLookupComboBox3, "Nazione"},
        {editor.DBEdit6, "Longitudine"},         {editor.DBEdit7, "Latitudine"},
    };
    for (const auto &[control, label] : labelled)
        QCOMPARE(control->accessibleName(), QString::fromUtf8(label));
    QCOMPARE(editor.spdAnnulla->toolTip(), QStringLiteral("Torna indietro senza salvare"));
    QCOMPARE(editor.spdIndietro->toolTip(), QStringLiteral("Torna indietro"));
    // Torino is not among the provinces inserted in init(), so the drop-down list has to show
    // those of the archive as well.
    QVERIFY(editor.DBLookupComboBox1->findText(QStringLiteral("Torino")) >= 0);

    openEditor(90002, [&](TfrmModificaComuni &shown) {
        // An existing municipality opens without these buttons. A new one shows spdAnnulla, as the
        // tests for adding check.
        QVERIFY(!shown.spdAnnulla->isVisible());
        QVERIFY(!shown.spdSalva->isVisible());
        QCOMPARE(shown.DBEdit1->text(), QStringLiteral("Zzolla d'Arda"));
        QCOMPARE(shown.DBEdit2->text(), QStringLiteral("99010"));
        QCOMPARE(shown.DBEdit4->text(), QStringLiteral("Z902"));
        // The lookups show names for the stored keys: ZZ gives Zzolla, 901 gives Regione Zeta and
        // 9001 gives ZZLANDIA.
        QCOMPARE(shown.DBLookupComboBox1->text(), QStringLiteral("Zzolla"));
        QCOMPARE(shown.DBLookupComboBox2->text(), QStringLiteral("Regione Zeta"));
        QCOMPARE(shown.DBLookupComboBox3->text(), QStringLiteral("ZZLANDIA"));
        QVERIFY(!shown.DBCheckBox1->isChecked());
        press(shown, "spdIndietro");
    });
}

// All rows start from 90006, which has no province and region 902, Regione Ypsilon. Zzolla carries
// region 901 and replaces it, while Zyburgo carries none, so 902 stays. In the last row the user's
// later choice of region wins over the one the province brought.
void TestComuni::provinceBringsItsRegion_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("regionChosen"); // afterwards, by the user; empty for none
    QTest::addColumn<QString>("regionShown");
    QTest::addColumn<QString>("stored"); // Provincia/Regione_ID

    QTest::newRow("a province with its region") << "Zzolla"
                                                << ""
                                                << "Regione Zeta"
                                                << "ZZ/901";
    QTest::newRow("a province with no region leaves the region") << "Zyburgo"
                                                                 << ""
                                                                 << "Regione Ypsilon"
                                                                 << "ZY/902";
    QTest::newRow("the region changed after the province") << "Zzolla"
                                                           << "Regione Ypsilon"
                                                           << "Regione Ypsilon"
                                                           << "ZZ/902";
}

void TestComuni::provinceBringsItsRegion()
{
    QFETCH(QString, province);
    QFETCH(QString, regionChosen);
    QFETCH(QString, regionShown);
    QFETCH(QString, stored);
    openEditor(90006, [&](TfrmModificaComuni &editor) {
        QCOMPARE(editor.DBLookupComboBox1->text(), QString());
        QCOMPARE(editor.DBLookupComboBox2->text(), QStringLiteral("Regione Ypsilon"));
        // Checked before the choice, so that the change seen afterwards can only come from the
        // choice.
        QVERIFY(!editor.changed());
        choose(editor.DBLookupComboBox1, province);
        QVERIFY(editor.changed());
        if (!regionChosen.isEmpty())
            choose(editor.DBLookupComboBox2, regionChosen);
        QCOMPARE(editor.DBLookupComboBox2->text(), regionShown);
        press(editor, "spdIndietro");
    });
    // In SQL, joining with a null gives null, so a province or region that was not stored would
    // fail the comparison too.
    QCOMPARE(value(QStringLiteral("select Provincia || '/' || Regione_ID from Comuni where ID = 90006")), stored);
}

void TestComuni::lookupsClearOnDelete_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("column");
    QTest::newRow("Provincia, Delete") << "DBLookupComboBox1" << int(Qt::Key_Delete) << "Provincia";
    QTest::newRow("Regione, Backspace") << "DBLookupComboBox2" << int(Qt::Key_Backspace) << "Regione_ID";
    QTest::newRow("Nazione, Delete") << "DBLookupComboBox3" << int(Qt::Key_Delete) << "Nazione_ID";
}

void TestComuni::lookupsClearOnDelete()
{
    QFETCH(QString, lookup);
    QFETCH(int, key);
    QFETCH(QString, column);
    openEditor(90002, [&](TfrmModificaComuni &editor) {
        auto *cleared = editor.findChild<DataLookupCombo *>(lookup);
        QVERIFY(cleared);
        // The lookup has to be filled at first, or finding it empty after the key would prove
        // nothing. That is why 90002 is used, which has all three.
        QVERIFY(!cleared->text().isEmpty());
        cleared->setFocus();
        QTest::keyClick(cleared, Qt::Key(key));
        QCOMPARE(cleared->text(), QString());
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    // The field has to be null, not merely empty text: ifnull() makes only a real null read as
    // null here.
    QCOMPARE(value(QStringLiteral("select ifnull(%1, 'null') from Comuni where ID = 90002").arg(column)), QStringLiteral("null"));
    // The name is still there: the key emptied the lookup and did not delete the record.
    QCOMPARE(value(QStringLiteral("select Comune from Comuni where ID = 90002")), QStringLiteral("Zzolla d'Arda"));
}

void TestComuni::capoluogoIsAChange()
{
    openEditor(90003, [&](TfrmModificaComuni &editor) {
        QVERIFY(editor.DBCheckBox1->isChecked());
        // Clicked near the left edge, on the box itself, because the middle of a wide control may
        // lie beyond both box and label.
        QTest::mouseClick(editor.DBCheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(8, editor.DBCheckBox1->height() / 2));
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    // Row 90003 starts with -1, which shows as ticked, and removing the tick stores 0.
    QCOMPARE(value(QStringLiteral("select Capoluogo from Comuni where ID = 90003")), QStringLiteral("0"));
}

void TestComuni::emptyNameIsRefused()
{
    openEditor(90006, [&](TfrmModificaComuni &editor) {
        editor.DBEdit1->setFocus();
        editor.DBEdit1->selectAll();
        QTest::keyClick(editor.DBEdit1, Qt::Key_Delete);
        // The focus leaves the name on purpose. When it is found there again below, the refusal
        // must have moved it.
        editor.DBEdit2->setFocus();
        // The answer has to be ready before the press, because the message appears during it.
        m_platform.messages().answer(QStringLiteral("Attenzione manca la Descrizione del Comune"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QVERIFY(editor.saveFailed());
        // The focus is on the name once the message has given the window back.
        QCoreApplication::processEvents();
        QVERIFY(editor.DBEdit1->hasFocus());
        // The same editor goes on after the refusal, and with a name the second press saves and
        // closes.
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Zzeta Alta"));
        press(editor, "spdIndietro");
    });
    // Makes sure there is an entry before first() is called on the log in the next check.
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(value(QStringLiteral("select Comune from Comuni where ID = 90006")), QStringLiteral("Zzeta Alta"));
}

void TestComuni::addStartsWith00000AndAnnullaRemovesIt()
{
    TfrmGrigliaComuni &list = *frmGrigliaComuni;
    activate(list);
    // A search is active when the new row is added. The row has no province yet, so the filter on
    // ZY would hide it.
    QTest::keyClicks(list.Edit4, QStringLiteral("ZY"));
    const QString before = value(QStringLiteral("select count(*) from Comuni"));
    QString stored;
    // Only what the script reads while the editor is open can show the new row, since Annulla
    // removes it. The text is kept in stored and compared after the press.
    m_platform.messages().window(QStringLiteral("frmModificaComuni"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaComuni &>(shown);
        // Stored at once, the postcode as text with its zeros.
        stored = value(QStringLiteral("select Cap || '/' || typeof(Cap) || '/' || ifnull(Comune, 'null') from Comuni "
                                      "where ID = (select max(ID) from Comuni)"));
        QCOMPARE(editor.DBEdit2->text(), QStringLiteral("00000"));
        QCOMPARE(editor.DBEdit1->text(), QString());
        QVERIFY(editor.spdAnnulla->isVisible());
        QVERIFY(editor.changed());
        // The search is set aside, so that the new row is the editor's.
        QVERIFY(list.query()->filter().isEmpty());
        QCOMPARE(list.query()->fieldByName(QStringLiteral("Cap"))->asString(), QStringLiteral("00000"));
        press(editor, "spdAnnulla");
    });
    press(list, "spdInserisci");
    // Postcode, its storage type and the name. A postcode stored as a number would have lost its
    // zeros and would not read as text.
    QCOMPARE(stored, QStringLiteral("00000/text/null"));
    // The same number of municipalities as before the button shows that Annulla removed the row
    // already stored.
    QCOMPARE(value(QStringLiteral("select count(*) from Comuni")), before);
    QVERIFY(!frmModificaComuni->spdAnnulla->isVisible());
    // The text typed by the user is still in its box, although the filter was set aside while the
    // editor was open.
    QCOMPARE(list.Edit4->text(), QStringLiteral("ZY"));
}

void TestComuni::newMunicipalityFromAnotherEditor()
{
    // The list is not open: another editor's button adds the municipality.
    QVERIFY(!frmGrigliaComuni->isVisible());
    m_platform.messages().window(QStringLiteral("frmModificaComuni"), [&](QDialog &shown) {
        auto &editor = static_cast<TfrmModificaComuni &>(shown);
        QVERIFY(editor.spdAnnulla->isVisible());
        // The first attempt to leave has no name and is refused, so a new municipality follows the
        // same rule as an existing one.
        m_platform.messages().answer(QStringLiteral("Attenzione manca la Descrizione del Comune"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Zzova di Sopra"));
        choose(editor.DBLookupComboBox1, QStringLiteral("Zzolla"));
        press(editor, "spdIndietro");
    });
    // Returns when the editor has closed, so the checks below see the saved row.
    nuovoComune();
    // Only the name and the province were entered. The postcode is the starting 00000, and 901
    // came with the province Zzolla.
    QCOMPARE(value(QStringLiteral("select Comune || '/' || Cap || '/' || Provincia || '/' || Regione_ID from Comuni "
                                  "where ID = (select max(ID) from Comuni)")),
             QStringLiteral("Zzova di Sopra/00000/ZZ/901"));
    // The new municipality is the current one, for the caller's lookup.
    QCOMPARE(m_db->TableComuni->fieldByName(QStringLiteral("Comune"))->asString(), QStringLiteral("Zzova di Sopra"));
    QVERIFY(!frmModificaComuni->spdAnnulla->isVisible());
}

void TestComuni::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    // The number of rows with key 90003 that remain after the answer, as text because value()
    // returns text.
    QTest::addColumn<QString>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << "0";
    QTest::newRow("no") << int(QMessageBox::No) << "1";
}

void TestComuni::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    // The delete button acts on the current record, so Zyburgo is made current first. It is the
    // row that a person in Fedeli refers to.
    QVERIFY(m_db->TableComuni->locate(QStringLiteral("ID"), 90003));
    activate(*frmGrigliaComuni);
    m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare il Comune ?"),
                                 QMessageBox::StandardButton(answer));
    press(*frmGrigliaComuni, "spdElimina");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(value(QStringLiteral("select count(*) from Comuni where ID = 90003")), left);
    // A person born there keeps the key.
    QCOMPARE(value(QStringLiteral("select LuogoNascita_id from Fedeli where Id = 1")), QStringLiteral("90003"));
}

void TestComuni::openMunicipality_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("shown"); // empty when no editor opens
    QTest::newRow("an existing municipality") << qint64(90003) << "Zyburgo";
    QTest::newRow("no key") << qint64(0) << "";
    QTest::newRow("a key that names no municipality") << qint64(99999999) << "";
}

void TestComuni::openMunicipality()
{
    QFETCH(qint64, id);
    QFETCH(QString, shown);
    // Starts on a municipality that no data row asks for, so that the last check can tell whether
    // a failed opening moved the current record.
    QVERIFY(m_db->TableComuni->locate(QStringLiteral("ID"), 90001));
    QString seen;
    // The script is prepared only where an editor is expected, as cleanup() would count an unused
    // one as pending.
    if (!shown.isEmpty())
        m_platform.messages().window(QStringLiteral("frmModificaComuni"), [&](QDialog &editor) {
            seen = static_cast<TfrmModificaComuni &>(editor).DBEdit1->text();
            press(editor, "spdIndietro");
        });
    apriComune(id);
    // Without an editor, seen keeps its initial empty text, which is also what the table gives for
    // those rows.
    QCOMPARE(seen, shown);
    QCOMPARE(m_platform.messages().windows().size(), shown.isEmpty() ? 0 : 1);
    if (shown.isEmpty())
        QCOMPARE(m_db->TableComuni->fieldByName(QStringLiteral("ID"))->asInteger(), 90001);
}

// The macro supplies main() with the application object that the windows need. The include after
// it is necessary because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestComuni)
#include "tst_forms_comuni.moc"
