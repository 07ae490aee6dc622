// The smaller seams: the computer name and its fallback, the program folder,
// the launcher's addresses, the test clock's pauses and the printer query.

#include "ExecutableProgramFolder.h"
#include "HostComputerName.h"
#include "Launcher.h"
#include "Platform.h"
#include "QtPrinters.h"
#include "SystemClock.h"
#include "TestPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

class TestPlatformSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void computerNameFallsBackOnlyWhenEmpty_data();
    void computerNameFallsBackOnlyWhenEmpty();
    void programFolderIsTheExecutablesWithASlash();
    void eachTestHasAnEmptyProgramFolder();
    void launcherAddresses_data();
    void launcherAddresses();
    void launcherReportsAFailedStart();
    void pausesAreRecordedAndMoveTheClock();
    void systemPauseKeptPaintedLetsTheEventsThrough();
    void pdfOutputCountsAsAPrinter();

private:
    // The tests set up the doubles through this object and mostly call them through Platform, the
    // way the programs do.
    TestPlatform m_platform;
};

// Each data row starts afresh too. launcherAddresses() depends on it, as it compares the whole
// list of opened addresses with a single one.
void TestPlatformSeams::init()
{
    m_platform.reset();
}

// "read" is what the system gives, "name" what the program must use. Null, empty and blank names
// all become SenzaNome; a usable name keeps its domain and its case.
void TestPlatformSeams::computerNameFallsBackOnlyWhenEmpty_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("name");

    QTest::newRow("unreadable") << QString() << "SenzaNome";
    QTest::newRow("empty") << "" << "SenzaNome";
    QTest::newRow("blanks") << " \t" << "SenzaNome";
    QTest::newRow("short name") << "UFFICIO-PC" << "UFFICIO-PC";
    QTest::newRow("full name kept whole") << "canonica.parrocchia.local" << "canonica.parrocchia.local";
    QTest::newRow("case kept") << "Segreteria" << "Segreteria";
}

void TestPlatformSeams::computerNameFallsBackOnlyWhenEmpty()
{
    QFETCH(QString, read);
    QFETCH(QString, name);

    // The real reading, fed the name the system would give.
    QCOMPARE(HostComputerName([read] { return read; }).name(), name);
    // The double applies the same rule, and Platform hands out its answer.
    m_platform.computerName().setName(read);
    QCOMPARE(Platform::computerName(), name);
}

void TestPlatformSeams::programFolderIsTheExecutablesWithASlash()
{
    const QString folder = ExecutableProgramFolder().path();

    QCOMPARE(folder, QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/'));
    // The slash is added only where it is lacking: both spellings give "/opt/Pievario/", never a
    // double slash.
    QCOMPARE(ProgramFolder::withTrailingSlash(QStringLiteral("/opt/Pievario")), QStringLiteral("/opt/Pievario/"));
    QCOMPARE(ProgramFolder::withTrailingSlash(QStringLiteral("/opt/Pievario/")), QStringLiteral("/opt/Pievario/"));
    QCOMPARE(ExecutableProgramFolder().filePath(QStringLiteral("percorso.txt")), folder + QStringLiteral("percorso.txt"));
}

void TestPlatformSeams::eachTestHasAnEmptyProgramFolder()
{
    const QString first = Platform::programFolder();
    QVERIFY(first.endsWith(QLatin1Char('/')));
    QVERIFY(QDir(first).exists());
    QVERIFY(QDir(first).isEmpty());
    // The file left here makes the first folder non-empty, so the checks after reset() show that
    // the folder is a new one and that the old one went away with its content.
    QFile file(first + QStringLiteral("percorso.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    m_platform.reset();

    const QString second = Platform::programFolder();
    QVERIFY(second != first);
    QVERIFY(QDir(second).isEmpty());
    QVERIFY(!QDir(first).exists());
}

void TestPlatformSeams::launcherAddresses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QUrl>("opened");

    QTest::newRow("mail") << "mail" << "parroco@example.org" << QUrl(QStringLiteral("mailto:parroco@example.org"));
    QTest::newRow("mail with scheme") << "mail" << "mailto:parroco@example.org" << QUrl(QStringLiteral("mailto:parroco@example.org"));
    QTest::newRow("mail with blanks") << "mail" << " parroco@example.org " << QUrl(QStringLiteral("mailto:parroco@example.org"));
    QTest::newRow("web without scheme") << "web" << "www.example.org" << QUrl(QStringLiteral("http://www.example.org"));
    QTest::newRow("web with scheme") << "web" << "https://www.example.org/orari" << QUrl(QStringLiteral("https://www.example.org/orari"));
    QTest::newRow("folder") << "path" << "/srv/parrocchia/archivio" << QUrl(QStringLiteral("file:///srv/parrocchia/archivio"));
    QTest::newRow("file with blanks") << "path" << "/srv/parrocchia/Logo parrocchia.bmp"
                                      << QUrl::fromLocalFile(QStringLiteral("/srv/parrocchia/Logo parrocchia.bmp"));
}

void TestPlatformSeams::launcherAddresses()
{
    QFETCH(QString, kind);
    QFETCH(QString, given);
    QFETCH(QUrl, opened);

    Launcher &launcher = Platform::launcher();
    if (kind == QLatin1String("mail"))
        QVERIFY(launcher.openMail(given));
    else if (kind == QLatin1String("web"))
        QVERIFY(launcher.openWeb(given));
    else
        QVERIFY(launcher.openPath(given));

    // Comparing the whole list also proves that one call opened one address and no more.
    QCOMPARE(m_platform.launcher().urls(), QList<QUrl>{opened});
}

void TestPlatformSeams::launcherReportsAFailedStart()
{
    const QString stampa = Platform::programFolder() + QStringLiteral("Stampa");
    QVERIFY(Platform::launcher().startDetached(stampa, {}, Platform::programFolder()));
    m_platform.launcher().setStartSucceeds(false);
    // The shorter call leaves out the arguments and the folder; its recorded working folder must
    // then be empty.
    QVERIFY(!Platform::launcher().startDetached(stampa));

    const RecordingLauncher::Start expected{stampa, {}, Platform::programFolder()};
    // A start that fails is recorded like one that succeeds, so both calls are in the list.
    QCOMPARE(m_platform.launcher().starts().size(), 2);
    QVERIFY(m_platform.launcher().starts().at(0) == expected);
    QCOMPARE(m_platform.launcher().starts().at(1).workingFolder, QString());
}

void TestPlatformSeams::pausesAreRecordedAndMoveTheClock()
{
    TestClock &clock = m_platform.clock();
    // Five seconds before the new year: pauses of 150 and 7000 ms add up to 7150, which moves the
    // clock to 00:00:02.150 on 1 January 2024, so today() must change as well.
    const QDateTime start(QDate(2023, 12, 31), QTime(23, 59, 55));
    clock.setNow(start);

    Platform::clock().pause(150);
    Platform::clock().pauseKeepingPainted(7000);

    QCOMPARE(clock.pauses(), (QList<int>{150, 7000}));
    QCOMPARE(Platform::clock().now(), start.addMSecs(7150));
    QCOMPARE(Platform::clock().today(), QDate(2024, 1, 1));

    m_platform.reset();
    QCOMPARE(Platform::clock().now(), TestClock::startTime());
    // The reference taken before reset() is still read here, so the test relies on reset()
    // clearing the same clock object instead of replacing it.
    QVERIFY(clock.pauses().isEmpty());
}

void TestPlatformSeams::systemPauseKeptPaintedLetsTheEventsThrough()
{
    // The real clock, on a pause short enough for a test: the plain pause
    // lets nothing through, the painted one the timers and posted events.
    SystemClock clock;
    int fired = 0;
    // A timer of 0 ms fires only when events are processed. It is due during both pauses, so the
    // count tells which of them processes events.
    QTimer::singleShot(0, this, [&] { ++fired; });
    clock.pause(5);
    QCOMPARE(fired, 0);

    QElapsedTimer waited;
    // Started after the plain pause, so its 5 ms do not count towards the 20. There is no upper
    // limit, because a busy machine may take longer.
    waited.start();
    clock.pauseKeepingPainted(20);
    QCOMPARE(fired, 1);
    QVERIFY(waited.elapsed() >= 20);
}

void TestPlatformSeams::pdfOutputCountsAsAPrinter()
{
    // Whatever printers this machine has, PDF output makes one available.
    QVERIFY(QtPrinters::pdfOutputAvailable());
    // PDF output alone must be enough for available() to say yes, even on a machine with no
    // printer set up.
    QVERIFY(QtPrinters().available());
}

QTEST_MAIN(TestPlatformSeams)
#include "tst_platform_seams.moc"
