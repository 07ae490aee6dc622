// The calendar in the whole program: the launcher's "Calendario", and the
// reminders shown at start-up, where a double click opens the entry and an
// entry marked done is no longer shown at the next start. The program starts
// on a private archive in the test's program folder.

#include "CalendarSearch.h"
#include "CalendarioFixture.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "Dataset.h"
#include "Engine.h"
#include "Finestre.h"
#include "Fixture.h"
#include "Globali.h"
#include "PictureButton.h"
#include "SimpleTableCases.h"
#include "SqliteEngine.h"
#include "StringGrid.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaCalendario.h"
#include "TfrmModificaCalendario.h"
#include "TfrmPromemoriaScadenze.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

class TestPromemoria : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theLauncherResetsTheSearchFirstAndClearsTheFilterAfter();
    void aDoubleClickOpensTheEntryAndConclusaEndsItsReminders();

private:
    QString archive() { return QDir(m_platform.programFolder().path()).filePath(QStringLiteral("archivio.mdb")); }
    // Runs statements on the archive through a connection of its own.
    void onArchive(const QStringList &statements);
    // A start of the program, as far as the launcher; 'reminders' is the
    // script of the reminder window, when the start shows it.
    void start(std::function<void(QDialog &)> reminders = {});
    void stop();
    static QStringList reminderIds(const StringGrid &grid);

    TestPlatform m_platform;
    bool m_started = false;
};

void TestPromemoria::init()
{
    m_platform.reset();
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), archive()));
    QVERIFY(QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner));
    // Due by the test clock's day, 15 March 2024: 11 and 12 (today), not 13
    // (tomorrow) nor 14 (done).
    onArchive({QStringLiteral("delete from Calendario"), QStringLiteral("update opzioni set PromemoriaScadenze = true"),
               QStringLiteral("insert into Calendario (Id, Data, DataAvviso, TipologiaCalendario, Clero, Note, Conclusa) values "
                              "(11, '2024-03-20 10:00:00', '2024-03-10 00:00:00', 'Riunione', 'Rossi don Mario', "
                              "'Prenotare la sala', 0), "
                              "(12, '2024-03-16 18:00:00', '2024-03-15 00:00:00', 'Cresima', 'Rossi don Mario', "
                              "'Chiamare il vescovo', 0), "
                              "(13, '2024-03-30 09:00:00', '2024-03-16 00:00:00', 'Battesimo', '', 'Domani', 0), "
                              "(14, '2024-03-05 09:00:00', '2024-03-01 00:00:00', 'Battesimo', '', 'Fatto', -1)")});
}

void TestPromemoria::cleanup()
{
    stop();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestPromemoria::onArchive(const QStringList &statements)
{
    SqliteEngine engine;
    engine.open(archive(), Engine::Mode::ReadWrite);
    runStatements(engine, statements);
}

void TestPromemoria::start(std::function<void(QDialog &)> reminders)
{
    PercorsoDatabase.clear();
    RagioneSocialeParrocchia.clear();
    AvvioEseguito = false;
    m_platform.messages().answer(QMessageBox::Ok); // no help file in the test's program folder
    if (reminders)
        m_platform.messages().window(QStringLiteral("frmPromemoriaScadenze"), reminders);
    CreaFinestre(m_platform.computerName().name());
    m_started = true;
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
}

void TestPromemoria::stop()
{
    if (m_started)
        DistruggiFinestre();
    m_started = false;
}

QStringList TestPromemoria::reminderIds(const StringGrid &grid)
{
    QStringList ids;
    for (int row = 1; row < grid.gridRowCount(); ++row)
        ids.append(grid.cells(4, row));
    return ids;
}

void TestPromemoria::theLauncherResetsTheSearchFirstAndClearsTheFilterAfter()
{
    onArchive({QStringLiteral("update opzioni set PromemoriaScadenze = false")});
    start();
    QToolButton *pressed = Form1->findChild<QToolButton *>(QStringLiteral("btnAttivitaCalendario"));
    QVERIFY(pressed);
    QCOMPARE(pressed->text(), QStringLiteral("Calendario"));
    QCOMPARE(pressed->parentWidget(), Form1->tabAttivita);
    // Left by the last showing: boxes filled in, day mode, a filter.
    CalendarSearch &group = *openedWindow(frmGrigliaCalendario).GroupBox1;
    group.Edit2->setText(QStringLiteral("riu"));
    group.MaskEdit1->setText(QStringLiteral("01/03/2024"));
    activate(openedWindow(frmGrigliaCalendario));
    clickDay(group.MonthCalendar1, QDate(2024, 3, 20));
    QVERIFY(group.dayMode());
    openedWindow(frmGrigliaCalendario).hide();
    Dataset *entries = form_DB->TableCalendario;
    entries->setFilter(QStringLiteral("Id = 11"));

    QStringList shown;
    m_platform.messages().window(QStringLiteral("frmGrigliaCalendario"), [&](QDialog &list) {
        shown = {group.Edit2->text(),
                 group.MaskEdit1->displayText(),
                 group.dayMode() ? "day" : "dates",
                 group.MonthCalendar1->selectedDate().toString(Qt::ISODate),
                 entries->filter(),
                 QString::number(entries->recordCount())};
        QVERIFY(list.windowState() & Qt::WindowMaximized);
        QTest::keyClicks(group.Edit1, QStringLiteral("ros"));
        QTest::keyClick(group.Edit1, Qt::Key_Return);
        QCOMPARE(entries->recordCount(), 2);
        press(list, "spdIndietro");
    });
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(shown, (QStringList{"", "__/__/____", "dates", "2024-03-15", "", "4"}));
    // The filter is cleared; the box keeps its text for the next showing.
    QVERIFY(entries->filter().isEmpty());
    QCOMPARE(entries->recordCount(), 4);
    QCOMPARE(group.Edit1->text(), QStringLiteral("ros"));
}

void TestPromemoria::aDoubleClickOpensTheEntryAndConclusaEndsItsReminders()
{
    QStringList listed;
    QStringList listedAfter;
    QString opened;
    start([&](QDialog &window) {
        auto &reminders = static_cast<TfrmPromemoriaScadenze &>(window);
        StringGrid *grid = reminders.StringGrid2;
        listed = reminderIds(*grid);
        // A double click on the titles, and on the empty row below the last
        // entry, open nothing.
        QHeaderView *titles = grid->horizontalHeader();
        doubleClick(titles->viewport(), QPoint(titles->sectionViewportPosition(1) + 20, titles->height() / 2));
        doubleClick(grid->viewport(), grid->visualItemRect(grid->item(0, 1)).center() + QPoint(0, 2 * grid->rowHeight(0)));
        QCOMPARE(m_platform.messages().windows(), QStringList{"frmPromemoriaScadenze"});

        m_platform.messages().window(QStringLiteral("frmModificaCalendario"), [&](QDialog &shown) {
            auto &editor = static_cast<TfrmModificaCalendario &>(shown);
            opened = editor.DBEdit2->text();
            QVERIFY(!editor.spdAnnulla->isVisible());
            QTest::mouseClick(editor.DBCheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(8, editor.DBCheckBox1->height() / 2));
            press(editor, "spdIndietro");
        });
        doubleClick(grid->viewport(), grid->visualItemRect(grid->item(1, 1)).center());
        // The list is not filled again.
        listedAfter = reminderIds(*grid);
        press(window, "spdIndietro");
    });
    QCOMPARE(listed, (QStringList{"11", "12", ""}));
    QCOMPARE(opened, QStringLiteral("Chiamare il vescovo"));
    QCOMPARE(listedAfter, listed);
    QCOMPARE(m_platform.messages().windows(), (QStringList{"frmPromemoriaScadenze", "frmModificaCalendario"}));

    // The next start reminds of entry 11 only.
    stop();
    QStringList next;
    start([&](QDialog &window) {
        next = reminderIds(*static_cast<TfrmPromemoriaScadenze &>(window).StringGrid2);
        press(window, "spdIndietro");
    });
    QCOMPARE(next, (QStringList{"11", ""}));
}

QTEST_MAIN(TestPromemoria)
#include "tst_forms_promemoria.moc"
