// What tells the five simple tables' windows apart: names, captions, help
// contexts and help topics, borders, and which search boxes take the focus
// colours and the navigation keys.

#include "DataEdit.h"
#include "DataGrid.h"
#include "FormsArchive.h"
#include "HelpFile.h"
#include "HelpRouter.h"
#include "PictureButton.h"
#include "SimpleEditWindow.h"
#include "SimpleListWindow.h"
#include "SimpleTableCases.h"
#include "SimpleTableWindows.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Every test here runs once per row added by addSimpleTableRows, fetches a SimpleTableId, and
// takes its expectations from simpleTableCase(id). The windows are found through
// simpleListWindow(id) and simpleEditWindow(id), not held by this class, so init builds them anew
// on a fresh archive before each row and cleanup takes them down again.
class TestSimpleTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listWindow_data() { addSimpleTableRows(); }
    void listWindow();
    void editWindow_data() { addSimpleTableRows(); }
    void editWindow();
    void searchBox_data() { addSimpleTableRows(); }
    void searchBox();
    void editorColours_data() { addSimpleTableRows(); }
    void editorColours();
    void aiutoAsksTheWindowsTopic_data() { addSimpleTableRows(); }
    void aiutoAsksTheWindowsTopic();
    void everyContextHasATopic_data() { addSimpleTableRows(); }
    void everyContextHasATopic();

private:
    static QStringList buttons(const QWidget &window);
    static void checkFrame(const QWidget &window, bool resizable);

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
};

// The order matters. The windows show data from the archive, so the old ones go before the
// assignment to m_archive frees the archive they were made on. The destroy call also runs before
// the very first test, when no windows have been made yet.
void TestSimpleTables::init()
{
    m_platform.reset();
    destroySimpleTableWindows();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    createSimpleTableWindows(m_archive->db());
}

// The archive stays until the next init replaces it; the windows do not. A pending count above
// zero means a test scripted an answer or a window that the program never asked for.
void TestSimpleTables::cleanup()
{
    destroySimpleTableWindows();
    QCOMPARE(m_platform.messages().pending(), 0);
}

QStringList TestSimpleTables::buttons(const QWidget &window)
{
    // In tool-bar order: name, caption and hint of each button.
    QStringList found;
    // The strings come out in the order findChildren gives, so the expected lists in listWindow
    // and editWindow fix the order of the buttons as well as their texts. An empty hint leaves a
    // trailing bar, as in "spdSalva|salva|".
    for (const PictureButton *button : window.findChildren<PictureButton *>())
        found.append(button->objectName() + u'|' + button->text() + u'|' + button->toolTip());
    return found;
}

// A window of fixed size is one whose minimum and maximum sizes are equal. A failed check returns
// from this helper alone: the test is marked as failed, but the caller goes on with its next line.
void TestSimpleTables::checkFrame(const QWidget &window, bool resizable)
{
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowContextHelpButtonHint);
    QCOMPARE(window.minimumSize() != window.maximumSize(), resizable);
}

void TestSimpleTables::listWindow()
{
    QFETCH(SimpleTableId, id);
    const SimpleTableCase &table = simpleTableCase(id);
    SimpleListWindow &list = *simpleListWindow(id);

    QCOMPARE(list.objectName(), QString::fromUtf8(table.listName));
    QCOMPARE(list.windowTitle(), QString::fromUtf8(table.listCaption));
    QCOMPARE(list.property("helpContext").toInt(), table.listHelp);
    checkFrame(list, table.resizable);
    QCOMPARE(buttons(list), (QStringList{"spdHelp|Aiuto|Guida in linea del programma",
                                         "spdRicarica|Ricarica|Ricarica i dati dal database", "spdIndietro|Indietro|Torna indietro",
                                         "spdElimina|Elimina|Elimina il record corrente",
                                         "spdInserisci|Aggiungi|Aggiunge un nuovo record", "spdAvanti|Avanti|và avanti"}));
    QCOMPARE(list.DBGrid1->columnCount(), 1);
    QCOMPARE(list.DBGrid1->columnField(0), QStringLiteral("Descrizione"));
    QCOMPARE(list.Label1->text(), QStringLiteral("Ricerca Per Descrizione"));
    QVERIFY(list.Label1->font().bold());
    // This compares pointers: the grid must show the very dataset the archive's module returns for
    // "Table" plus the table's name, not another query with the same rows.
    QCOMPARE(list.DBGrid1->dataSource()->dataset(), m_archive->db().query(QStringLiteral("Table") + table.table));
}

void TestSimpleTables::editWindow()
{
    QFETCH(SimpleTableId, id);
    const SimpleTableCase &table = simpleTableCase(id);
    SimpleEditWindow &editor = *simpleEditWindow(id);

    QCOMPARE(editor.objectName(), QString::fromUtf8(table.editorName));
    QCOMPARE(editor.windowTitle(), QString::fromUtf8(table.editorCaption));
    QCOMPARE(editor.property("helpContext").toInt(), table.editorHelp);
    checkFrame(editor, table.resizable);
    QCOMPARE(buttons(editor), (QStringList{"spdAnnulla|Annulla|Torna indietro senza salvare",
                                           "spdHelp|Aiuto|Guida in linea del programma", "spdSalva|salva|",
                                           "spdIndietro|Indietro|Torna indietro"}));
    // The window must be on screen before the next two checks. isVisible is false for every child
    // of a hidden window, so without this they would pass whatever the buttons' own state.
    activate(editor);
    QVERIFY(!editor.spdAnnulla->isVisible());
    QVERIFY(!editor.spdSalva->isVisible());
    QCOMPARE(editor.Label1->text(), QStringLiteral("Descrizione"));
    QCOMPARE(editor.DBEdit2->dataField(), QStringLiteral("Descrizione"));
    // List and editor share one query object, so the editor works on the record that is current in
    // the list.
    QCOMPARE(editor.query(), simpleListWindow(id)->query());
    editor.hide();
}

void TestSimpleTables::searchBox()
{
    QFETCH(SimpleTableId, id);
    const SimpleTableCase &table = simpleTableCase(id);
    SimpleListWindow &list = *simpleListWindow(id);
    // Taken before the box has the focus. Tables without search colours must show this same colour
    // again at the end, whatever the platform's palette makes it.
    const QColor plain = list.Edit1->palette().color(QPalette::Base);
    activate(list);
    list.Edit1->setFocus();

    const QColor focused = list.Edit1->palette().color(QPalette::Base);
    // Both directions are checked at once: the box turns aqua on focus where searchColours is set,
    // and must not be aqua where it is not.
    QCOMPARE(focused == QColor(0, 255, 255), table.searchColours);
    QTest::keyClick(list.Edit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget() == list.DBGrid1, table.searchNavigation);
    // Return has moved the focus only where searchNavigation is set. Moving it here by hand makes
    // the box lose the focus for every table, so the colour after leaving can be compared in the
    // same way.
    list.DBGrid1->setFocus();
    QCOMPARE(list.Edit1->palette().color(QPalette::Base), table.searchColours ? QColor(255, 255, 255) : plain);
    list.hide();
}

void TestSimpleTables::editorColours()
{
    QFETCH(SimpleTableId, id);
    SimpleEditWindow &editor = *simpleEditWindow(id);
    activate(editor);
    editor.DBEdit2->setFocus();
    QCOMPARE(editor.DBEdit2->palette().color(QPalette::Base), QColor(0, 255, 255));
    // No other control is given the focus. Hiding the window alone has to make the field lose its
    // aqua and go back to white.
    editor.hide();
    QCOMPARE(editor.DBEdit2->palette().color(QPalette::Base), QColor(255, 255, 255));
}

void TestSimpleTables::aiutoAsksTheWindowsTopic()
{
    QFETCH(SimpleTableId, id);
    HelpRouter router;
    SimpleListWindow &list = *simpleListWindow(id);
    activate(list);
    press(list, "spdHelp");
    QCoreApplication::processEvents();

    // The script is registered before spdAvanti is pressed, because that press opens the editor
    // and the script has to run while it is open. It ends with spdIndietro, which lets the press
    // return.
    m_platform.messages().window(QString::fromUtf8(simpleTableCase(id).editorName), [](QDialog &editor) {
        press(editor, "spdHelp");
        QCoreApplication::processEvents();
        press(editor, "spdIndietro");
    });
    press(list, "spdAvanti");

    // The order counts too: the list's context was asked for first, the editor's second, and
    // nothing else in between.
    QCOMPARE(m_platform.help().contexts(), (QList<int>{simpleTableCase(id).listHelp, simpleTableCase(id).editorHelp}));
    list.hide();
}

void TestSimpleTables::everyContextHasATopic()
{
    QFETCH(SimpleTableId, id);
    const SimpleTableCase &table = simpleTableCase(id);
    // Each context has a file of its own, named by its number, holding exactly one topic with that
    // same number. The title must contain the caption of the window that asks for it, whatever the
    // case of the letters.
    for (const int context : {table.listHelp, table.editorHelp}) {
        QFile file(TestArchive::sourceFile(QStringLiteral("help/topics/%1.html").arg(context)));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const HelpFile help = HelpFile::parse(QString::fromUtf8(file.readAll()));
        QCOMPARE(help.topics().size(), 1);
        const HelpFile::Topic &topic = help.topics().first();
        QCOMPARE(topic.contextId, context);
        QVERIFY(topic.title.contains(QString::fromUtf8(context == table.listHelp ? table.listCaption : table.editorCaption),
                                     Qt::CaseInsensitive));
        QVERIFY(topic.body.contains(QStringLiteral("<p>")));
    }
}

QTEST_MAIN(TestSimpleTables)
#include "tst_forms_simpletables.moc"
