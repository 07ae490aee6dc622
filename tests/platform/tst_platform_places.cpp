// Where the programs keep their files: the one rule between a portable program
// folder and an installed one, the template lookup, and the first archive of an
// installed program, never made over one that exists.

#include "PercorsoFile.h"
#include "ProgramPlaces.h"
#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Parent folders are made first, so a caller may name a file in a folder that does not exist yet.
// Older content is truncated away, which theFirstArchiveIsCopiedOnce() needs when it writes the
// same paths twice. A failed open marks the test as failed but leaves only this helper: the
// calling test runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// A file that cannot be opened reads as "<missing>", so a comparison tells it apart from an empty
// file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestPlaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void theRule_data();
    void theRule();
    void xdgFolders_data();
    void xdgFolders();
    void aFolderNobodyCanWriteIsInstalled();
    void templatesOfTheUserFirst();
    void theFirstArchiveIsCopiedOnce();
    void noFirstArchiveWithoutTheDeliveredOne();

private:
    // Ends in a slash, so names are appended directly. Valid only after init() has made the
    // folder.
    QString root() const { return m_root->path() + u'/'; }
    // A program folder with the package's mark naming ../../share/pievario.
    QString installedFolder();
    QProcessEnvironment environment() const;

    // Replaced by init(); the folder given up is deleted with its content, so no test sees files
    // of the one before.
    std::unique_ptr<QTemporaryDir> m_root;
};

// Runs before every test function and every data row.
void TestPlaces::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

// The mark's path is relative to the program folder: from usr/lib/pievario/, ../../share/pievario
// leads to usr/share/pievario/. Only the mark is written; a test that needs delivered files writes
// them itself.
QString TestPlaces::installedFolder()
{
    const QString folder = root() + QStringLiteral("usr/lib/pievario/");
    writeFile(folder + ProgramPlaces::markFileName(), "[Installazione]\nConsegnati=../../share/pievario\n");
    return folder;
}

// Starts empty, so the HOME and XDG folders of whoever runs the tests never get in. The three
// values differ, so a folder taken from the wrong variable shows up in a comparison.
QProcessEnvironment TestPlaces::environment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), root() + QStringLiteral("casa"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root() + QStringLiteral("impostazioni"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root() + QStringLiteral("dati"));
    return environment;
}

// The four rows are all the combinations of mark and percorso.txt in a writable folder; only the
// mark without percorso.txt gives an installed program.
void TestPlaces::theRule_data()
{
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("percorso");
    QTest::addColumn<bool>("installed");
    // The build's program folder: writable, no mark.
    QTest::newRow("writable, no mark") << false << false << false;
    QTest::newRow("writable, percorso.txt") << false << true << false;
    // The package's folder, which root can write too.
    QTest::newRow("the package's mark") << true << false << true;
    // A technician put percorso.txt beside the installed programs: portable.
    QTest::newRow("the mark and percorso.txt") << true << true << false;
}

void TestPlaces::theRule()
{
    QFETCH(bool, mark);
    QFETCH(bool, percorso);
    QFETCH(bool, installed);
    const QString folder = mark ? installedFolder() : root() + QStringLiteral("Pievario/");
    QDir().mkpath(folder);
    // Only the file's presence counts for the checks here; the path written in it is not compared.
    if (percorso)
        writeFile(folder + PercorsoFile::fileName(), "/altrove/archivio.mdb\r\n");

    const ProgramPlaces places = ProgramPlaces::of(folder, environment());
    QCOMPARE(places.installed(), installed);
    QCOMPARE(places.programFolder(), folder);
    // Installed, the settings and data folders come from the environment and the delivered one
    // from the mark. Portable, all three are the program folder and there is no user's template
    // folder, hence the empty string.
    if (installed) {
        QCOMPARE(places.settingsFolder(), root() + QStringLiteral("impostazioni/pievario/"));
        QCOMPARE(places.dataFolder(), root() + QStringLiteral("dati/pievario/"));
        QCOMPARE(places.deliveredFolder(), root() + QStringLiteral("usr/share/pievario/"));
        QCOMPARE(places.deliveredArchive(), root() + QStringLiteral("usr/share/pievario/archivio-vuoto.mdb"));
    } else {
        QCOMPARE(places.settingsFolder(), folder);
        QCOMPARE(places.dataFolder(), folder);
        QCOMPARE(places.deliveredFolder(), folder);
        QCOMPARE(places.userTemplatesFolder(), QString());
    }
    // Both names hold in either mode: percorso.txt goes with the settings, archivio.mdb with the
    // data.
    QCOMPARE(places.pathFile(), places.settingsFolder() + QStringLiteral("percorso.txt"));
    QCOMPARE(places.firstArchive(), places.dataFolder() + QStringLiteral("archivio.mdb"));
}

// Rows are built before init() makes the folder they run in, so "@" stands for root() and
// xdgFolders() puts the real path in: "@casa/.config/pievario/" becomes root() +
// "casa/.config/pievario/".
void TestPlaces::xdgFolders_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("settingsFolder");
    QTest::addColumn<QString>("dataFolder");
    // One value ends in a slash and the other does not: both must give exactly one slash before
    // pievario.
    QTest::newRow("set") << "/x/conf"
                         << "/x/data/"
                         << "/x/conf/pievario/"
                         << "/x/data/pievario/";
    QTest::newRow("unset: under HOME") << ""
                                       << ""
                                       << "@casa/.config/pievario/"
                                       << "@casa/.local/share/pievario/";
    // The desktop's rules: a relative folder is ignored.
    QTest::newRow("relative: ignored") << "conf"
                                       << "./data"
                                       << "@casa/.config/pievario/"
                                       << "@casa/.local/share/pievario/";
}

void TestPlaces::xdgFolders()
{
    QFETCH(QString, config);
    QFETCH(QString, data);
    QFETCH(QString, settingsFolder);
    QFETCH(QString, dataFolder);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), root() + QStringLiteral("casa"));
    // An empty column leaves the variable out altogether, rather than setting it to an empty
    // value.
    if (!config.isEmpty())
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    if (!data.isEmpty())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    const ProgramPlaces places = ProgramPlaces::of(installedFolder(), environment);
    QCOMPARE(places.settingsFolder(), settingsFolder.replace(QStringLiteral("@"), root()));
    QCOMPARE(places.dataFolder(), dataFolder.replace(QStringLiteral("@"), root()));
}

void TestPlaces::aFolderNobodyCanWriteIsInstalled()
{
    if (::geteuid() == 0)
        QSKIP("the administrator can write any folder");
    const QString folder = root() + QStringLiteral("sola-lettura/");
    QDir().mkpath(folder);
    // Reading and entering stay allowed, so the missing write permission is the only thing that
    // can decide.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const ProgramPlaces places = ProgramPlaces::of(folder, environment());
    // Write access comes back before the first check, because a failed check leaves the function
    // at once. It also means that installed() must still give the answer found while the folder
    // was read-only.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(places.installed());
    // Without the mark the delivered files are the ones beside the programs.
    QCOMPARE(places.deliveredFolder(), folder);
    QCOMPARE(places.settingsFolder(), root() + QStringLiteral("impostazioni/pievario/"));
}

// The lookup goes file by file: one template of the user's own does not hide the delivered ones.
// No delivered template is written here, so templateFile() has to name the delivered path without
// the file being there.
void TestPlaces::templatesOfTheUserFirst()
{
    const ProgramPlaces installed = ProgramPlaces::of(installedFolder(), environment());
    const QString own = installed.dataFolder() + QStringLiteral("modelli/CertificatoBattesimo.rpt");
    writeFile(own, "<report/>");
    QCOMPARE(installed.userTemplatesFolder(), installed.dataFolder() + QStringLiteral("modelli/"));
    QCOMPARE(installed.templateFile(QStringLiteral("CertificatoBattesimo.rpt")), own);
    QCOMPARE(installed.templateFile(QStringLiteral("CertificatoCresima.rpt")),
             installed.deliveredFolder() + QStringLiteral("CertificatoCresima.rpt"));
    // A folder of that name is no template.
    QDir().mkpath(installed.userTemplatesFolder() + QStringLiteral("Fedeli.rpt"));
    QCOMPARE(installed.templateFile(QStringLiteral("Fedeli.rpt")), installed.deliveredFolder() + QStringLiteral("Fedeli.rpt"));

    // Portable: beside the programs, whatever the data folder holds.
    const QString folder = root() + QStringLiteral("Pievario/");
    QDir().mkpath(folder);
    // The environment is the same as above, so its data folder still holds the user's
    // CertificatoBattesimo.rpt; a portable program must pass it over.
    const ProgramPlaces portable = ProgramPlaces::of(folder, environment());
    QCOMPARE(portable.templateFile(QStringLiteral("CertificatoBattesimo.rpt")),
             folder + QStringLiteral("CertificatoBattesimo.rpt"));
}

void TestPlaces::theFirstArchiveIsCopiedOnce()
{
    const ProgramPlaces places = ProgramPlaces::of(installedFolder(), environment());
    writeFile(places.deliveredArchive(), "consegnato");
    // Nothing has made the data folder yet, so makeFirstArchive() has to create it as well.
    places.makeFirstArchive();
    QCOMPARE(readFile(places.firstArchive()), QByteArray("consegnato"));
    // The faithful's data: for this user only.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // The mask leaves out the execute bits and the ones Qt reports for the current user, which
    // would otherwise upset the comparison.
    QCOMPARE(QFile::permissions(places.firstArchive()) & (others | QFile::ReadOwner | QFile::WriteOwner),
             QFile::ReadOwner | QFile::WriteOwner);
    // The archive must be the only file there: no partial or temporary copy may stay beside it.
    QCOMPARE(QDir(places.dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("archivio.mdb")});

    // The user's data: never replaced, whatever the delivered archive holds now.
    writeFile(places.firstArchive(), "i dati dell'utente");
    // Both files now differ from the first copy and from each other, so the content read back
    // tells which one was kept.
    writeFile(places.deliveredArchive(), "consegnato di nuovo");
    places.makeFirstArchive();
    QCOMPARE(readFile(places.firstArchive()), QByteArray("i dati dell'utente"));
}

void TestPlaces::noFirstArchiveWithoutTheDeliveredOne()
{
    const ProgramPlaces places = ProgramPlaces::of(installedFolder(), environment());
    try {
        places.makeFirstArchive();
        QFAIL("made an archive from nothing");
    } catch (const SqlError &e) {
        // The message has to name the path that was looked for, so the user can tell which file is
        // absent.
        QVERIFY2(e.message().contains(places.deliveredArchive()), qPrintable(e.message()));
    }
    // The failure must not leave an empty archive behind either, since an existing one is never
    // replaced.
    QVERIFY(!QFileInfo::exists(places.firstArchive()));
}

QTEST_GUILESS_MAIN(TestPlaces)
#include "tst_platform_places.moc"
