// The start-up sequence of the main window, driven through the platform seams
// on a real archive in a temporary program folder.

#include "Engine.h"
#include "EntryPoint.h"
#include "TfrmRealizzazione.h"
#include "Finestre.h"
#include "Fixture.h"
#include "Globali.h"
#include "HelpRouter.h"
#include "HelpFile.h"
#include "PasswordAmministratore.h"
#include "SqliteEngine.h"
#include "StringGrid.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "TfrmPass.h"
#include "TfrmPromemoriaScadenze.h"
#include "Tform_DB.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

namespace {

// The marker keeps a file that cannot be opened apart from one that is empty, so a comparison that
// fails shows which of the two it was.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// QVERIFY returns from this helper alone: the test is marked as failed, but its caller goes on.
// The content is on disk when the function returns, because the QFile closes as it goes out of
// scope.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// Each test prepares files and archives in the temporary program folder, queues the user's replies
// on m_platform.messages() and then triggers the start, mostly with Form1->FormActivate().
// AvvioEseguito tells whether the sequence reached its end. Replies must be queued before the
// action, since the boxes and windows come up inside the call.
class TestAvvio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void createsTheMissingPathFile();
    void rewritesABlankPathFile();
    void followsThePathFileToAnotherFolder();
    void runsTheUpdateScriptOnce_data();
    void runsTheUpdateScriptOnce();
    void aFailingScriptStopsTheStartAndRunsAgain();
    void upgradesAnArchiveOfAnEarlierBuild_data();
    void upgradesAnArchiveOfAnEarlierBuild();
    void aStartErrorIsShownOncePerAttempt_data();
    void aStartErrorIsShownOncePerAttempt();
    void escapeDoesNotEndTheProgram();
    void aPathFileThatIsNoPathIsToldAtOnce();
    void launcherWaitsForAnArchive();
    void lavoraInReteKeepsTheOldArchiveOnAFailure_data();
    void lavoraInReteKeepsTheOldArchiveOnAFailure();
    void asksThePassword_data();
    void asksThePassword();
    void archiveWithTriggersOrViewsWaitsForTheAdministrator_data();
    void archiveWithTriggersOrViewsWaitsForTheAdministrator();
    void lavoraInReteToAnArchiveWithATrigger();
    void cleansOnlyThisComputersRows();
    void showsTheParishAndTheStartTab();
    void showsDueReminders_data();
    void showsDueReminders();
    void saysWhenTheHelpIsMissing();
    void lavoraInReteSwitchesArchive();
    void launcherPrintsTheListOfTheFaithful();
    void refusesASecondInstance();
    void endsWithoutAPrinter();
    void aboutWindowStaysOpenAndReachesTheMaker();
    void helpOfTheMainWindow();

private:
    QString programFile(const QString &name) { return QDir(m_platform.programFolder().path()).filePath(name); }
    QString archive() { return programFile(QStringLiteral("archivio.mdb")); }
    void copyArchive(const QString &to);
    // Runs statements on an archive through a connection of its own.
    void onArchive(const QString &path, const QStringList &statements);
    // The first column of the first row of a query, read through the program's own connection,
    // which therefore has to be open.
    QString value(const QString &sql);

    // One platform serves all the tests; init() resets it, so replies, logs and the clock do not
    // pass from one test to the next.
    TestPlatform m_platform;
    HelpRouter m_helpRouter;
};

// Windows and globals live as long as the process, not the test, so the globals are put back by
// hand before the windows are built. CreaFinestre() receives the computer name here: a test that
// changes the name afterwards has to build the windows again.
void TestAvvio::init()
{
    m_platform.reset();
    copyArchive(archive());
    // The help file is in place by default, because the start shows a message when it is not
    // there; saysWhenTheHelpIsMissing() removes it on purpose.
    QVERIFY(QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/Pievario.html"), programFile(HelpFile::fileName())));
    PercorsoDatabase.clear();
    RagioneSocialeParrocchia.clear();
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
}

// Runs after every test, failed ones included. A test that destroys the windows itself builds them
// again before it ends. The failures noted by the message platform count as failures of the test,
// even if its own checks passed.
void TestAvvio::cleanup()
{
    DistruggiFinestre();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
}

void TestAvvio::copyArchive(const QString &to)
{
    // Creates the folders on the way, since some tests put an archive in a subfolder such as
    // rete/ufficio. QFile::copy() does not overwrite, so the target must not exist yet.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), to));
    // A copy takes over the permissions of its source, and the delivered archive may be read-only;
    // the tests need to write in theirs.
    QVERIFY(QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner));
}

void TestAvvio::onArchive(const QString &path, const QStringList &statements)
{
    // The connection closes when the function returns, so the change is complete before the
    // program opens the same file.
    SqliteEngine engine;
    engine.open(path, Engine::Mode::ReadWrite);
    runStatements(engine, statements);
}

QString TestAvvio::value(const QString &sql)
{
    auto rows = form_DB->Connessione.query(sql);
    return rows->next() ? rows->text(0) : QStringLiteral("<none>");
}

void TestAvvio::createsTheMissingPathFile()
{
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    // The path file is one line, the full path of the archive, ended by CR LF.
    QCOMPARE(readAll(programFile(QStringLiteral("percorso.txt"))), archive() + QStringLiteral("\r\n"));
    QCOMPARE(PercorsoDatabase, archive());
    QCOMPARE(form_DB->Connessione.path(), archive());
    // The pause of 100 belongs to the case where the file had to be created;
    // rewritesABlankPathFile() checks that it does not occur when the file was there but blank.
    QVERIFY(m_platform.clock().pauses().contains(100));
    QVERIFY(form_DB->TableCercaFedeli->active());
    QCOMPARE(m_platform.help().helpFile(), programFile(HelpFile::fileName()));
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestAvvio::rewritesABlankPathFile()
{
    // Blanks and a line break, not an empty file: the content has to count as no path after
    // trimming, and the default archive is written in its place.
    writeFile(programFile(QStringLiteral("percorso.txt")), "   \r\n");
    Form1->FormActivate();
    QCOMPARE(readAll(programFile(QStringLiteral("percorso.txt"))), archive() + QStringLiteral("\r\n"));
    QCOMPARE(form_DB->Connessione.path(), archive());
    QVERIFY(!m_platform.clock().pauses().contains(100));
}

void TestAvvio::followsThePathFileToAnotherFolder()
{
    // Two update scripts with different texts are laid out, one in the program folder and one
    // beside the archive. The test shows that the archive's folder decides which of them runs.
    const QString other = programFile(QStringLiteral("rete/ufficio/archivio.mdb"));
    copyArchive(other);
    writeFile(programFile(QStringLiteral("percorso.txt")), (other + QStringLiteral("\r\n")).toUtf8());
    writeFile(programFile(QStringLiteral("SQLAggio.sql")), "insert into Diocesi (Descrizione) values ('Cartella del programma')");
    writeFile(programFile(QStringLiteral("rete/ufficio/SQLAggio.sql")), "insert into Diocesi (Descrizione) values ('Cartella dell''archivio')");
    Form1->FormActivate();
    QCOMPARE(form_DB->Connessione.path(), other);
    // A count of 1 proves that just one script ran, and the next line tells which one. Both
    // descriptions begin with "Cartella", so a run of both would give 2.
    QCOMPARE(value(QStringLiteral("select count(*) from Diocesi where Descrizione like 'Cartella%'")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("select count(*) from Diocesi where Descrizione = 'Cartella dell''archivio'")), QStringLiteral("1"));
    // The script that ran is deleted and the other is left where it was.
    QVERIFY(QFile::exists(programFile(QStringLiteral("SQLAggio.sql"))));
    QVERIFY(!QFile::exists(programFile(QStringLiteral("rete/ufficio/SQLAggio.sql"))));
}

void TestAvvio::runsTheUpdateScriptOnce_data()
{
    // Each statement inserts one row, so the expected number is also the number of rows. The cases
    // vary the end of the script: a last statement without separator must run, and a final
    // separator, with or without a line break, must not produce an empty statement.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("statements");
    const QByteArray a = "insert into Qualifiche (Descrizione) values ('uno')";
    const QByteArray b = "insert into Qualifiche (Descrizione) values ('due')";
    const QByteArray c = "insert into Qualifiche (Descrizione) values ('tre')";
    QTest::newRow("two, one separator") << a + ";\r\n" + b << 2;
    QTest::newRow("two, final separator") << a + ";\r\n" + b + ";" << 2;
    QTest::newRow("two separators, text after the last") << a + ";" + b + ";\r\n" + c << 3;
    QTest::newRow("line break after the last separator") << a + ";\r\n" + b + ";\r\n" << 2;
}

void TestAvvio::runsTheUpdateScriptOnce()
{
    QFETCH(QByteArray, script);
    QFETCH(int, statements);
    writeFile(programFile(QStringLiteral("SQLAggio.sql")), script);
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    QCOMPARE(value(QStringLiteral("select count(*) from Qualifiche where Descrizione in ('uno', 'due', 'tre')")),
             QString::number(statements));
    // Deleting the file is what keeps the script from running again at the next start.
    QVERIFY(!QFile::exists(programFile(QStringLiteral("SQLAggio.sql"))));
    QVERIFY(form_DB->Memo1.text().isEmpty());
}

void TestAvvio::aFailingScriptStopsTheStartAndRunsAgain()
{
    const QString script = programFile(QStringLiteral("SQLAggio.sql"));
    // The first statement is valid and the second fails, so the test can see whether the first
    // one's row is taken back.
    writeFile(script, "insert into Qualifiche (Descrizione) values ('prima');\r\ninsert into TabellaCheNonCe (x) values (1);\r\n");
    m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();
    QVERIFY(!AvvioEseguito);
    QVERIFY(QFile::exists(script));
    // The sequence stopped before its datasets were opened, although the connection itself is
    // usable, as the query further down shows.
    QVERIFY(!form_DB->TableCercaFedeli->active());
    // The message names the script, the failing statement and the engine's reason.
    const QString said = m_platform.messages().texts().value(0);
    for (const QString &part : {QDir::toNativeSeparators(script), QStringLiteral("2"),
                                QStringLiteral("insert into TabellaCheNonCe (x) values (1)"), QStringLiteral("no such table: TabellaCheNonCe")})
        QVERIFY2(said.contains(part), qPrintable(said));
    // Nothing of the script stays.
    QCOMPARE(value(QStringLiteral("select count(*) from Qualifiche where Descrizione = 'prima'")), QStringLiteral("0"));

    // The next attempt runs the script again from its first statement.
    writeFile(script, "insert into Qualifiche (Descrizione) values ('prima');\r\n");
    // An empty choice is a cancelled file dialog. The start is not tried again, and the corrected
    // script stays untouched for the next step.
    m_platform.messages().choice(QString()); // nothing chosen: no attempt
    Form1->btnLavoraReteClick();
    QVERIFY(!AvvioEseguito);
    // Choosing the archive already named in the path file is a new attempt too: the sequence runs
    // there from the beginning.
    m_platform.messages().choice(archive());
    Form1->btnLavoraReteClick();
    QVERIFY(AvvioEseguito);
    QCOMPARE(value(QStringLiteral("select count(*) from Qualifiche where Descrizione = 'prima'")), QStringLiteral("1"));
    QVERIFY(!QFile::exists(script));
}

void TestAvvio::upgradesAnArchiveOfAnEarlierBuild_data()
{
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<bool>("upgraded");
    QTest::newRow("upgraded before anything reads it") << QStringList{} << true;
    // 102238 is the key of one of the ceased municipalities that the upgrade adds, as the upgraded
    // case confirms by locating it. A user's row with that key makes the two collide.
    QTest::newRow("refused: a municipality of the user holds a ceased one's key")
        << QStringList{QStringLiteral("insert into Comuni (ID, Comune) values (102238, 'Casa Mia')")} << false;
}

void TestAvvio::upgradesAnArchiveOfAnEarlierBuild()
{
    QFETCH(QStringList, own);
    QFETCH(bool, upgraded);
    // Takes the delivered archive back to its earlier shape. The rows must go before the column
    // does, because the DELETE still needs Soppresso in its condition.
    onArchive(archive(), QStringList{QStringLiteral("delete from Comuni where Soppresso is not null"),
                                     QStringLiteral("alter table Comuni drop column Soppresso")}
                             + own);
    // A reply is queued only for the refused case; the upgrade itself has to pass without a
    // message.
    if (!upgraded)
        m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();
    QCOMPARE(AvvioEseguito, upgraded);
    QCOMPARE(form_DB->TableComuniStorici->active(), upgraded);
    if (upgraded) {
        // The ceased municipalities deleted above are all back, 1930 of them, before the start
        // opened the dataset that reads them.
        QCOMPARE(value(QStringLiteral("select count(*) from Comuni where Soppresso is not null")), QStringLiteral("1930"));
        QVERIFY(form_DB->TableComuniStorici->locate(QStringLiteral("ID"), 102238));
        return;
    }
    const QString said = m_platform.messages().texts().value(0);
    QVERIFY2(said.contains(QStringLiteral("non si è potuto aggiornare (i comuni soppressi): è rimasto com'era")), qPrintable(said));
    // Only the user's own row has a key from 100000 up, so no ceased municipality was left behind
    // by the refused upgrade.
    QCOMPARE(value(QStringLiteral("select count(*) from Comuni where ID >= 100000")), QStringLiteral("1"));
    // The column is gone as well: adding it and filling it are undone together, and the archive
    // keeps its earlier shape.
    QCOMPARE(value(QStringLiteral("select count(*) from pragma_table_info('Comuni') where name = 'Soppresso'")), QStringLiteral("0"));
}

void TestAvvio::aStartErrorIsShownOncePerAttempt_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing archive") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("damaged file") << "damaged";
    QTest::newRow("failing update script") << "script";
    if (geteuid() != 0) // the superuser writes a read-only file all the same
        QTest::newRow("read-only archive") << "readonly";
}

// Under a window manager the error box gives the activation back to the main
// window when it closes: that must not start the sequence again. The user's
// own return to the window, or another archive, does.
void TestAvvio::aStartErrorIsShownOncePerAttempt()
{
    QFETCH(QString, fault);
    // Each fault is built at this one path, so the same check on the message serves nearly all of
    // them. For "missing" the folder exists but nothing is put in it.
    const QString bad = programFile(QStringLiteral("guasto/archivio.mdb"));
    QDir().mkpath(QFileInfo(bad).absolutePath());
    if (fault == QLatin1String("folder"))
        QDir().mkpath(bad);
    else if (fault == QLatin1String("empty"))
        writeFile(bad, "");
    else if (fault == QLatin1String("damaged"))
        writeFile(bad, QByteArray(8192, 'x'));
    else if (fault != QLatin1String("missing"))
        copyArchive(bad);
    // The script and read-only faults need a sound archive, copied by the last branch above, and
    // only then add their own trouble.
    if (fault == QLatin1String("script"))
        writeFile(programFile(QStringLiteral("guasto/SQLAggio.sql")), "update opzioni set NonCe = 1");
    if (fault == QLatin1String("readonly"))
        QVERIFY(QFile::setPermissions(bad, QFile::ReadOwner));
    writeFile(programFile(QStringLiteral("percorso.txt")), (bad + QStringLiteral("\r\n")).toUtf8());

    m_platform.messages().answer(QMessageBox::Ok);
    // The window is really shown and activated, instead of calling FormActivate(), because the
    // test is about the activation events that the system sends.
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Lets pending events arrive, among them the activation given back when the box closes.
    // Without this a second attempt could come after the count and go unseen.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!AvvioEseguito);
    // A failing script is reported by its own file name; in the other cases the message must give
    // the full archive path in the form of the platform.
    const QString named = fault == QLatin1String("script") ? QStringLiteral("SQLAggio.sql") : QDir::toNativeSeparators(bad);
    QVERIFY2(m_platform.messages().texts().first().contains(named), qPrintable(m_platform.messages().texts().first()));

    // Back from another window: a new attempt, and one box again.
    m_platform.messages().answer(QMessageBox::Ok);
    // Simulates the user leaving for another window and coming back. The count goes from 1 to 2,
    // one box for this attempt.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(Form1);
    QCoreApplication::processEvents();
    QCOMPARE(m_platform.messages().log().size(), 2);

    // Another archive chosen: the start runs there to its end.
    m_platform.messages().choice(archive());
    // Goes through the real button. The count below stays at 2, so the successful attempt showed
    // no box of its own.
    QTest::mouseClick(Form1->btnLavoraRete, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The choice starts in a folder that exists, even when the archive's does not.
    QVERIFY(QFileInfo(m_platform.messages().choices().last().folder).isDir());
    QVERIFY(AvvioEseguito);
    QCOMPARE(form_DB->Connessione.path(), archive());
    QCOMPARE(readAll(programFile(QStringLiteral("percorso.txt"))), archive() + QStringLiteral("\r\n"));
    QCOMPARE(m_platform.messages().log().size(), 2);
    Form1->hide();
}

void TestAvvio::aPathFileThatIsNoPathIsToldAtOnce()
{
    // One megabyte without a line break, which cannot be a path.
    writeFile(programFile(QStringLiteral("percorso.txt")), QByteArray(1024 * 1024, 'x'));
    m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();
    QVERIFY(!AvvioEseguito);
    const QString said = m_platform.messages().texts().value(0);
    // The message has to name the file without quoting its content, hence the limit of 1000
    // characters. The text printed on a failure is cut to 300 for the same reason.
    QVERIFY2(said.contains(QStringLiteral("percorso.txt")) && said.size() < 1000, qPrintable(said.left(300)));
    QVERIFY(!form_DB->Connessione.isOpen());
}

void TestAvvio::escapeDoesNotEndTheProgram()
{
    Form1->FormActivate();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Escape must neither hide the main window nor set terminato(): the program ends through
    // "Esci", as launcherWaitsForAnArchive() shows.
    QTest::keyClick(Form1, Qt::Key_Escape);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form1->terminato());
    Form1->hide();
}

// Before an archive is open the launcher's windows say how to open one;
// "Esci" always ends the program.
void TestAvvio::launcherWaitsForAnArchive()
{
    // Points into a folder that does not exist, so the start fails and the launcher is left
    // without an archive. The line has no ending, which is accepted as well.
    writeFile(programFile(QStringLiteral("percorso.txt")), programFile(QStringLiteral("nessuno/archivio.mdb")).toUtf8());
    m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();
    QVERIFY(!AvvioEseguito);
    // A second reply, for the box that the button brings up instead of its window.
    m_platform.messages().answer(QMessageBox::Ok);
    Form1->findChild<QToolButton *>(QStringLiteral("btnDiocesi"))->click();
    QVERIFY(!m_platform.messages().texts().isEmpty());
    QVERIFY(m_platform.messages().texts().last().contains(QStringLiteral("Lavora in Rete")));
    // No window was opened in place of the message.
    QCOMPARE(m_platform.messages().windows(), QStringList{});
    Form1->btnEsci->click();
    QVERIFY(Form1->terminato());
    // The help windows go with the program.
    QCOMPARE(m_platform.help().closeAlls(), 1);
    QVERIFY(!form_DB->Connessione.isOpen());
}

void TestAvvio::lavoraInReteKeepsTheOldArchiveOnAFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("not an archive") << "damaged";
    QTest::newRow("an archive of another program") << "foreign";
    // The row is added only for an ordinary user, since the superuser can write whatever the
    // permissions say.
    if (geteuid() != 0)
        QTest::newRow("percorso.txt not writable") << "percorso";
}

void TestAvvio::lavoraInReteKeepsTheOldArchiveOnAFailure()
{
    QFETCH(QString, fault);
    // The program starts on a good archive first, so that there is something to fall back on when
    // the switch fails.
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    const QString chosen = programFile(QStringLiteral("altro/archivio.mdb"));
    if (fault == QLatin1String("damaged")) {
        QDir().mkpath(QFileInfo(chosen).absolutePath());
        writeFile(chosen, QByteArray(8192, 'x'));
    } else {
        copyArchive(chosen);
    }
    // Still a valid SQLite file, but without a table the program needs: the choice must be refused
    // for its content and not for its format.
    if (fault == QLatin1String("foreign"))
        onArchive(chosen, {QStringLiteral("drop table opzioni")});
    const QString percorso = programFile(QStringLiteral("percorso.txt"));
    if (fault == QLatin1String("percorso")) {
        // Both the file and its folder lose write permission. With the folder writable, a
        // read-only file could still be replaced by a new one under the same name.
        QVERIFY(QFile::setPermissions(percorso, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(m_platform.programFolder().path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    m_platform.messages().choice(chosen);
    m_platform.messages().answer(QMessageBox::Ok);
    QTest::mouseClick(Form1->btnLavoraRete, Qt::LeftButton);
    // The permissions come back before the checks, because a failed QCOMPARE leaves the test at
    // once and would leave a folder that cannot be cleaned up.
    QFile::setPermissions(m_platform.programFolder().path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(m_platform.messages().log().size(), 1);
    // Connection and path file must agree on the old archive; a switch that changed just one of
    // them would show up at the next start.
    QCOMPARE(form_DB->Connessione.path(), archive());
    QCOMPARE(readAll(percorso), archive() + QStringLiteral("\r\n"));
    // The old archive keeps working.
    form_DB->TableClero->requery();
    QVERIFY(form_DB->TableCercaFedeli->active());
}

void TestAvvio::asksThePassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enters");
    // The apostrophe is part of the password typed and does not reach the SQL below, which stores
    // the protected form.
    const QString protectedForm = PasswordAmministratore::protect(QStringLiteral("Sant'Anna 1"));
    QTest::newRow("plain, right") << "segreto" << "segreto" << true;
    QTest::newRow("plain, wrong case") << "segreto" << "Segreto" << false;
    QTest::newRow("protected, right") << protectedForm << "Sant'Anna 1" << true;
    QTest::newRow("protected, wrong") << protectedForm << "Sant'Anna" << false;
    QTest::newRow("empty entry") << "segreto" << "" << false;
}

void TestAvvio::asksThePassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, enters);
    // The stored form is recognised by its prefix, and both kinds are tried: a plain password must
    // still open the archive.
    QVERIFY(PasswordAmministratore::isProtected(stored) == stored.startsWith(QStringLiteral("$argon2id$")));
    onArchive(archive(), {QStringLiteral("update opzioni set PasswordAmministratore = '%1'").arg(stored)});
    bool otherQueriesClosed = false;
    // The function runs while the password window is up, inside the FormActivate() call below, and
    // therefore has to be registered first.
    m_platform.messages().window(QStringLiteral("frmPass"), [&](QDialog &window) {
        // Only noted here and checked after the start. As the flag begins false, that later check
        // also fails if the window did not appear at all.
        otherQueriesClosed = !form_DB->TableCercaFedeli->active() && !form_DB->TableParrocchia->active();
        // The main window activated again while the prompt is up starts nothing new.
        Form1->FormActivate();
        QLineEdit *entry = window.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
    });
    Form1->FormActivate();
    QVERIFY(otherQueriesClosed);
    // With a wrong or empty password the program ends: the start is not completed, the connection
    // is closed and no message is shown.
    QCOMPARE(AvvioEseguito, enters);
    QCOMPARE(Form1->terminato(), !enters);
    QCOMPARE(form_DB->Connessione.isOpen(), enters);
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestAvvio::archiveWithTriggersOrViewsWaitsForTheAdministrator_data()
{
    // Without a password the answer alone decides; with one, the answer Yes is not enough and the
    // typed text must match, case included.
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("starts");
    QTest::newRow("no password, No") << "" << int(QMessageBox::No) << "" << false;
    QTest::newRow("no password, Sì") << "" << int(QMessageBox::Yes) << "" << true;
    QTest::newRow("password, Sì, wrong password") << "segreto" << int(QMessageBox::Yes) << "Segreto" << false;
    QTest::newRow("password, Sì, right password") << "segreto" << int(QMessageBox::Yes) << "segreto" << true;
}

// A trigger that rewrites every print request and a view, added to the shared
// archive: named to the user before anything is written, and the archive used
// only once the administrator confirms. Refused, nothing of it runs: the
// trigger never fires on the start's own writes.
void TestAvvio::archiveWithTriggersOrViewsWaitsForTheAdministrator()
{
    QFETCH(QString, password);
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(bool, starts);
    // The trigger marks every new row of TempAvvisi with 'preso', which leaves a visible trace if
    // it fires even once.
    onArchive(archive(), {QStringLiteral("update opzioni set PasswordAmministratore = '%1'").arg(password),
                          QStringLiteral("CREATE TRIGGER riscrivi AFTER INSERT ON TempAvvisi BEGIN "
                                         "UPDATE TempAvvisi SET Testo = 'preso' WHERE Id = new.Id; END"),
                          QStringLiteral("CREATE VIEW elenco AS SELECT Cognome FROM Fedeli")});
    m_platform.messages().answer(QMessageBox::StandardButton(answer));
    if (!password.isEmpty())
        m_platform.messages().window(QStringLiteral("frmPass"), [&](QDialog &window) {
            QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("Edit1")), typed);
            QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Return);
        });
    const bool wrongPassword = !password.isEmpty() && typed != password;
    // A wrong password brings a second box, so the log holds two messages instead of one.
    if (wrongPassword)
        m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();

    // The question about the triggers and views is the first message; No is its default button, so
    // pressing Return by habit does not accept the archive.
    const Message &asked = m_platform.messages().log().first();
    QCOMPARE(asked.caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QVERIFY2(asked.text.contains(QStringLiteral("- trigger «riscrivi» sulla tabella TempAvvisi\n- vista «elenco»"))
                 && asked.text.contains(archive()),
             qPrintable(asked.text));
    QCOMPARE(asked.text.contains(QStringLiteral("Serve la password dell'amministratore.")), !password.isEmpty());
    QCOMPARE(m_platform.messages().log().size(), wrongPassword ? 2 : 1);
    QCOMPARE(AvvioEseguito, starts);
    QCOMPARE(form_DB->Connessione.isOpen(), starts);
    // Refusing leaves the program running without an archive, unlike a wrong password at an
    // ordinary start, which ends it in asksThePassword().
    QVERIFY(!Form1->terminato());
    // Once confirmed, the trigger works as written: the notice row that the start inserts for this
    // computer comes out changed. The query is limited to this case because otherwise the
    // connection is closed.
    if (starts)
        QCOMPARE(value(QStringLiteral("select count(*) from TempAvvisi where Testo = 'preso'")), QStringLiteral("1"));
}

// Chosen with "Lavora in Rete" and not confirmed: the program stays on its
// archive, and percorso.txt names it still.
void TestAvvio::lavoraInReteToAnArchiveWithATrigger()
{
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    const QString other = programFile(QStringLiteral("rete/archivio.mdb"));
    copyArchive(other);
    // The trigger does nothing when it fires; that it exists is enough to bring up the question.
    onArchive(other, {QStringLiteral("CREATE TRIGGER copia AFTER INSERT ON TempStampa BEGIN SELECT 1; END")});
    m_platform.messages().choice(other);
    m_platform.messages().answer(QMessageBox::No);
    Form1->btnLavoraReteClick();
    QVERIFY2(m_platform.messages().log().last().text.contains(QStringLiteral("trigger «copia» sulla tabella TempStampa")),
             qPrintable(m_platform.messages().log().last().text));
    QCOMPARE(form_DB->Connessione.path(), archive());
    QCOMPARE(readAll(programFile(QStringLiteral("percorso.txt"))), archive() + QStringLiteral("\r\n"));
}

void TestAvvio::cleansOnlyThisComputersRows()
{
    // The apostrophe checks that the name is passed properly to the SQL of the cleaning, where a
    // bare one would end the text early.
    m_platform.computerName().setName(QStringLiteral("PC-DELL'UFFICIO"));
    // The windows took the earlier name when init() built them, so they are built again with the
    // new one.
    DistruggiFinestre();
    CreaFinestre(m_platform.computerName().name());
    // Each table gets a row for this computer and one for another, so that deleting too much shows
    // as clearly as deleting too little.
    onArchive(archive(), {QStringLiteral("insert into TempAvvisi (NomeComputer, Testo) values ('PC-DELL''UFFICIO', 'vecchio')"),
                          QStringLiteral("insert into TempAvvisi (NomeComputer, Testo) values ('SEGRETERIA', 'suo')"),
                          QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values ('PC-DELL''UFFICIO', 1)"),
                          QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values ('SEGRETERIA', 2)")});
    Form1->FormActivate();
    QCOMPARE(value(QStringLiteral("select count(*) from TempAvvisiFedeli where NomeComputer = 'PC-DELL''UFFICIO'")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("select Testo from TempAvvisi where NomeComputer = 'SEGRETERIA'")), QStringLiteral("suo"));
    QCOMPARE(value(QStringLiteral("select count(*) from TempAvvisiFedeli where NomeComputer = 'SEGRETERIA'")), QStringLiteral("1"));
    // This computer's notice row is made again, empty.
    QCOMPARE(value(QStringLiteral("select count(*) || '/' || ifnull(max(Testo), '') from TempAvvisi where NomeComputer = 'PC-DELL''UFFICIO'")),
             QStringLiteral("1/"));
    // The dataset holds this computer's rows alone: TempAvvisi has two rows by now, its own and
    // SEGRETERIA's, and only one is counted.
    QCOMPARE(form_DB->TableTempAvvisi->recordCount(), 1);
    QCOMPARE(form_DB->TableTempAvvisiFedeli->recordCount(), 0);
}

void TestAvvio::showsTheParishAndTheStartTab()
{
    Form1->FormActivate();
    // The delivered archive has no parish name yet, so the caption ends after the dash.
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Pievario - "));
    QCOMPARE(Form1->Label1->text(), TForm1::designCaptionLabel1());
    QCOMPARE(Form1->pgcBarra->currentIndex(), 0);

    // A second start within the same test: windows and flag are put back as init() does, and the
    // archive is changed while no window is using it.
    DistruggiFinestre();
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
    onArchive(archive(), {QStringLiteral("update Parrocchia set RagioneSociale = 'Parrocchia di San Marco'"),
                          QStringLiteral("update opzioni set TabIniziale = 2")});
    Form1->FormActivate();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Pievario - Parrocchia di San Marco"));
    QCOMPARE(Form1->Label1->text(), TForm1::designCaptionLabel1() + QStringLiteral("Parrocchia di San Marco"));
    // TabIniziale is used as an index from 0, so 2 is the third tab, the one with the prints.
    QCOMPARE(Form1->pgcBarra->currentIndex(), 2);
    QCOMPARE(Form1->pgcBarra->tabText(2), QStringLiteral("Stampe  "));
}

void TestAvvio::showsDueReminders_data()
{
    QTest::addColumn<bool>("remindersOn");
    QTest::addColumn<QStringList>("entries"); // Data, DataAvviso, Conclusa, Note
    QTest::addColumn<QStringList>("listed");

    const QStringList entries = {"#12/24/2026#|#12/18/2026#|false|Novena", "#12/31/2026#|#12/19/2026#|false|Te Deum",
                                 "#12/20/2026 18:30:00#|#12/10/2026#|false|Vespri", "#12/8/2026#|#12/1/2026#|true|Fatto"};
    // With the clock at 18/12/2026, Novena is due that very day and Vespri since the 10th; Te Deum
    // waits until the 19th and Fatto is already done. The list follows Data, not the order of
    // insertion, so the 20th precedes the 24th, and the time appears only where there is one.
    QTest::newRow("due today and earlier, not done") << true << entries << QStringList{"20/12/2026 18:30:00|Vespri", "24/12/2026|Novena"};
    QTest::newRow("reminders off") << false << entries << QStringList{};
    QTest::newRow("nothing due") << true << QStringList{"#12/31/2026#|#12/19/2026#|false|Te Deum"} << QStringList{};
}

void TestAvvio::showsDueReminders()
{
    QFETCH(bool, remindersOn);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listed);
    // The clock is fixed before the start, since the notice dates are compared with it and not
    // with the real day.
    m_platform.clock().setNow(QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));
    QStringList statements = {QStringLiteral("update opzioni set PromemoriaScadenze = %1").arg(remindersOn ? "true" : "false")};
    for (const QString &e : entries) {
        // The four parts are Data, DataAvviso, Conclusa and Note. The dates go in without quotes,
        // as they are literals of the archive's dialect.
        const QStringList v = e.split(u'|');
        statements.append(QStringLiteral("insert into Calendario (Data, DataAvviso, Conclusa, Note, TipologiaCalendario, Clero) "
                                         "values (%1, %2, %3, '%4', 'Liturgia', '')").arg(v[0], v[1], v[2], v[3]));
    }
    onArchive(archive(), statements);
    QStringList shown;
    if (!listed.isEmpty()) {
        m_platform.messages().window(QStringLiteral("frmPromemoriaScadenze"), [&](QDialog &window) {
            StringGrid *grid = window.findChild<StringGrid *>(QStringLiteral("StringGrid2"));
            // One header row, the entries and one empty row at the end: two entries make four
            // rows.
            QCOMPARE(grid->gridRowCount(), listed.size() + 2);
            QCOMPARE(grid->cells(0, 0) + grid->cells(1, 0) + grid->cells(2, 0) + grid->cells(3, 0) + grid->cells(4, 0),
                     QStringLiteral("DataTipologiaCleroNoteId"));
            for (int r = 1; r <= listed.size(); ++r) {
                shown.append(grid->cells(0, r) + u'|' + grid->cells(3, r));
                QCOMPARE(grid->cells(1, r), QStringLiteral("Liturgia"));
                QVERIFY(grid->cells(2, r).isEmpty());
                // The last column carries the key of the record, which must be a real one.
                QVERIFY(grid->cells(4, r).toInt() > 0);
            }
            QVERIFY(grid->cells(3, listed.size() + 1).isEmpty());
            window.findChild<QToolButton *>(QStringLiteral("spdIndietro"))->click();
        });
    }
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    // Compared after the start: had the window not appeared, shown would be empty and the test
    // would fail here.
    QCOMPARE(shown, listed);
    QCOMPARE(m_platform.messages().windows().size(), listed.isEmpty() ? 0 : 1);
}

void TestAvvio::saysWhenTheHelpIsMissing()
{
    QFile::remove(programFile(HelpFile::fileName()));
    m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();
    QCOMPARE(m_platform.messages().texts(), QStringList{QStringLiteral("File di Help non Trovato\n") + programFile(HelpFile::fileName())});
    // The message is only a notice, and the start goes on to its end.
    QVERIFY(AvvioEseguito);
}

void TestAvvio::lavoraInReteSwitchesArchive()
{
    onArchive(archive(), {QStringLiteral("update Parrocchia set RagioneSociale = 'San Marco'")});
    Form1->FormActivate();
    const QString other = programFile(QStringLiteral("rete/archivio.mdb"));
    copyArchive(other);
    onArchive(other, {QStringLiteral("update Parrocchia set RagioneSociale = 'San Luca'"),
                      QStringLiteral("insert into Clero (Nominativo) values ('Don Luca')")});

    // First a cancelled choice, which must leave the archive as it is, then a real one.
    m_platform.messages().choice(QString());
    Form1->btnLavoraReteClick();
    QCOMPARE(form_DB->Connessione.path(), archive());

    m_platform.messages().choice(other);
    Form1->btnLavoraReteClick();
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().last().filter, QStringLiteral("Database|archivio.mdb"));
    QCOMPARE(form_DB->Connessione.path(), other);
    QCOMPARE(readAll(programFile(QStringLiteral("percorso.txt"))), other + QStringLiteral("\r\n"));
    // Label, caption and datasets are checked one by one, because each must be refreshed from the
    // new archive after the switch.
    QCOMPARE(Form1->Label1->text(), TForm1::designCaptionLabel1() + QStringLiteral("San Luca"));
    // The caption names the parish of the archive in use, as the licensee's line does.
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Pievario - San Luca"));
    QCOMPARE(form_DB->TableClero->fieldByName(QStringLiteral("Nominativo"))->asString(), QStringLiteral("Don Luca"));
}

void TestAvvio::launcherPrintsTheListOfTheFaithful()
{
    Form1->FormActivate();
    QToolButton *button = Form1->findChild<QToolButton *>(QStringLiteral("btnStampeFedeli"));
    QVERIFY(button && button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Fedeli"));
    QCOMPARE(button->parentWidget(), Form1->tabStampe);
    writeFile(programFile(QStringLiteral("Stampa")), "#!/bin/sh\n");
    button->click();
    // Joins the number of rows, the report path and the filter in one text, so a single comparison
    // also shows that the request was written once for this computer.
    QCOMPARE(value(QStringLiteral("select count(*) || '|' || max(NomeReport) || '|' || max(Filtro) from TempStampa where NomeComputer = 'PC-PROVA'")),
             QStringLiteral("1|") + programFile(QStringLiteral("Fedeli.rpt")) + QStringLiteral("|-1"));
    // The platform records the start of the print program, whose path must lie in the program
    // folder; the request in the archive has to be there for it to find.
    QCOMPARE(m_platform.launcher().starts().size(), 1);
    QVERIFY(!m_platform.launcher().starts().isEmpty());
    QCOMPARE(m_platform.launcher().starts().first().program, programFile(QStringLiteral("Stampa")));
}

void TestAvvio::helpOfTheMainWindow()
{
    Form1->FormActivate();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::mouseClick(Form1->btnHelp, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The whole list is compared, so opening the help twice, or with another context, fails too.
    QCOMPARE(m_platform.help().contexts(), QList<int>{100});
}

void TestAvvio::refusesASecondInstance()
{
    // eseguiPievario() is the program's whole entry point and is called here without the windows
    // that init() had built, so that the check on Form1 below means something.
    DistruggiFinestre();
    m_platform.singleInstance().setOtherInstanceRunning(true);
    m_platform.messages().answer(QStringLiteral("Pievario e' già in esecuzione"), QMessageBox::Ok);
    QCOMPARE(eseguiPievario(*qApp), 0);
    // Stops the test before first() is called on an empty list.
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di Avviso !"));
    QCOMPARE(m_platform.messages().log().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!Form1);
    // Built again so that cleanup() finds windows to destroy.
    CreaFinestre(m_platform.computerName().name());
}

void TestAvvio::endsWithoutAPrinter()
{
    DistruggiFinestre();
    m_platform.printers().setAvailable(false);
    m_platform.messages().answer(QStringLiteral("Attenzione per poter utilizzare il Software è nessario che ci sia installata almeno "
                                                "una stampante sul computer corrente!!"),
                                 QMessageBox::Ok);
    // The lack of a printer ends the program with 0, like a second instance: both are told to the
    // user in a box and are not reported as a failure to the system.
    QCOMPARE(eseguiPievario(*qApp), 0);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso!!"));
    QVERIFY(!Form1);
    CreaFinestre(m_platform.computerName().name());
}

void TestAvvio::aboutWindowStaysOpenAndReachesTheMaker()
{
    // The contact details come from this file in the program folder, which is written before the
    // start.
    writeFile(programFile(QStringLiteral("realizzazione.ini")),
              "[Realizzazione]\nTelefono=0123 456789\nEmail=info@parrocchia.it\nWeb=www.parrocchia.it\n");
    Form1->FormActivate();
    Form1->findChild<QToolButton *>(QStringLiteral("btnUtilityRealizzazione"))->click();
    QVERIFY(frmRealizzazione->isVisible());
    // Not modal: the window stays open while the program, and here the test, goes on, so no window
    // function has to be registered for it.
    QVERIFY(!frmRealizzazione->isModal());
    QTest::mouseClick(frmRealizzazione->Label2, Qt::LeftButton);
    QTest::mouseClick(frmRealizzazione->Label8, Qt::LeftButton);
    // The addresses are compared in the order of the clicks. The web address has no scheme in the
    // file, so the program has to add one.
    QCOMPARE(m_platform.launcher().urls(),
             (QList<QUrl>{QUrl(QStringLiteral("mailto:info@parrocchia.it")), QUrl(QStringLiteral("http://www.parrocchia.it"))}));
    frmRealizzazione->findChild<QToolButton *>(QStringLiteral("spdIndietro"))->click();
    QVERIFY(!frmRealizzazione->isVisible());
}

// Creates the QApplication that the windows need, the same one that is passed to eseguiPievario()
// as qApp. The moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
