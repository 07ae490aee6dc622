// The launcher's actions of the simple tables: the filters cleared and the
// search boxes emptied before and after each list is shown modally.

#include "Dataset.h"
#include "FormsArchive.h"
#include "SimpleListWindow.h"
#include "SimpleTableCases.h"
#include "SimpleTableLauncher.h"
#include "SimpleTableWindows.h"
#include "TestPlatform.h"

#include <QLineEdit>
#include <QtTest>

// Runs the launcher's actions and looks at each list while it is open and after it has closed. An
// action returns when its modal list has been closed, so a test first queues a callback with the
// platform's messages, which gets the dialog and presses its back button. What the callback sees
// is kept in local variables and compared after the call. The list windows are shared by id across
// the program, and init and cleanup rebuild and destroy them around each test.
class TestLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void buttonsOpenTheirLists();
    void beforeAndAfter_data();
    void beforeAndAfter();

private:
    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
};

void TestLauncher::init()
{
    m_platform.reset();
    // The windows work on the archive's datasets, so they must be gone before the assignment below
    // destroys the previous archive.
    destroySimpleTableWindows();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    createSimpleTableWindows(m_archive->db());
}

void TestLauncher::cleanup()
{
    // Comes before the check, because a failing QCOMPARE returns at once and would leave the
    // windows alive.
    destroySimpleTableWindows();
    // A callback still queued means that an expected window never opened.
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestLauncher::buttonsOpenTheirLists()
{
    QStringList buttons;
    for (const SimpleTableLauncherAction &action : simpleTableLauncherActions()) {
        buttons.append(QLatin1String(action.button) + u'|' + QString::fromUtf8(action.caption));
        // Queued without a window name, so that the names really opened can be compared as one
        // list at the end.
        m_platform.messages().window(QString(), [](QDialog &list) { press(list, "spdIndietro"); });
        action.run();
    }
    QCOMPARE(buttons, (QStringList{"btnDiocesi|Diocesi", "btnProfessioni|Professioni", "btnQualifiche|Qualifiche",
                                   "btnStatoCivile|Stato Civile", "btnArchivioTipologieCalendario|Tipo Calendario"}));
    QCOMPARE(m_platform.messages().windows(), (QStringList{"frmGrigliaDiocesi", "frmGrigliaProfessioni", "frmGrigliaQualifiche",
                                                           "frmGrigliaStatoCivile", "frmGrigliaTipologieCalendario"}));
}

void TestLauncher::beforeAndAfter_data()
{
    QTest::addColumn<SimpleTableId>("id");
    QTest::addColumn<bool>("emptiedBefore");
    QTest::addColumn<bool>("emptiedAfter");
    // The three texts of a row are the table's habits: here "x" is still in the box at the
    // showing, and the box is not empty afterwards.
    QTest::newRow("professions keep the text") << SimpleTableId::Professioni << false << false;
    QTest::newRow("qualifications") << SimpleTableId::Qualifiche << false << true;
    QTest::newRow("civil statuses") << SimpleTableId::StatoCivile << false << true;
    QTest::newRow("dioceses") << SimpleTableId::Diocesi << false << true;
    QTest::newRow("calendar types, before and after") << SimpleTableId::TipologiaCalendario << true << true;
}

void TestLauncher::beforeAndAfter()
{
    QFETCH(SimpleTableId, id);
    QFETCH(bool, emptiedBefore);
    QFETCH(bool, emptiedAfter);
    SimpleListWindow &list = *simpleListWindow(id);
    // Left by the last showing: a search typed, and a filter another window set.
    list.Edit1->setText(QStringLiteral("x"));
    // Narrows the list on purpose; if the launcher did not clear it, rowsShown would fall short of
    // the full count.
    list.query()->setFilter(QStringLiteral("Id = 2"));
    // Counted in the table itself, so the filter just set on the dataset has no effect on it.
    const int all = m_archive->value(QStringLiteral("select count(*) from ") + simpleTableCase(id).table).toInt();

    QString textShown;
    // No count can be -1, so the comparison also fails if the callback did not run.
    int rowsShown = -1;
    m_platform.messages().window(QString::fromUtf8(simpleTable(id).listName), [&](QDialog &shown) {
        textShown = list.Edit1->text();
        rowsShown = list.query()->recordCount();
        // Typing starts a new search during the showing, so the checks afterwards have a text and
        // a filter to find cleared.
        QTest::keyClicks(list.Edit1, simpleTableCase(id).prefix);
        press(shown, "spdIndietro");
    });
    openSimpleTableList(id);

    QCOMPARE(textShown, emptiedBefore ? QString() : QStringLiteral("x"));
    QCOMPARE(rowsShown, all);
    // Professions keep their text, yet the filter must be gone for them too: after closing, the
    // box may say one thing while the list has all rows.
    QCOMPARE(list.Edit1->text().isEmpty(), emptiedAfter);
    QVERIFY(list.query()->filter().isEmpty());
    QCOMPARE(list.query()->recordCount(), all);
}

QTEST_MAIN(TestLauncher)
#include "tst_forms_launcher.moc"
