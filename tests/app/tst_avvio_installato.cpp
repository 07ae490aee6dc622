// The start-up of the installed program: its program folder carries the
// package's mark, so percorso.txt and Pievario.ini live in the user's settings
// folder and the first archive in the user's data folder; the first start offers
// to keep the archive of the portable program folder used until then.

#include "Finestre.h"
#include "Globali.h"
#include "HelpFile.h"
#include "ImpostazioniCopie.h"
#include "PrimoArchivio.h"
#include "ProgramPlaces.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void copyArchive(const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), to));
    QVERIFY(QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner));
}

const QString question =
    QStringLiteral("Pievario non ha ancora un archivio per questo utente.\n\n"
                   "Se su questo computer si usava Pievario da una cartella del programma, si può continuare con lo stesso "
                   "archivio: scegliere il file percorso.txt di quella cartella (o l'archivio stesso).\n\n"
                   "Scegliere ora l'archivio usato finora? Con «No» si comincia con un archivio nuovo, senza fedeli.");

} // namespace

class TestAvvioInstallato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theFirstStartMakesTheUsersArchive();
    void theFirstStartKeepsThePortableArchive_data();
    void theFirstStartKeepsThePortableArchive();
    void aChoiceThatIsNoArchiveAsksAgain();
    void anArchiveOfItsOwnIsUsedWithoutAsking();
    void lavoraInReteWritesTheUsersPathFile();

private:
    QString home(const QString &name) const { return m_home->path() + u'/' + name; }
    QString programFile(const QString &name) { return m_platform.programFolder().path() + name; }
    ProgramPlaces places() const { return ProgramPlaces::current(); }
    // The program folder holds no file of the user's, whatever the start did.
    void programFolderUntouched();
    // The program ended and started again.
    void restart();

    TestPlatform m_platform;
    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_programFiles;
};

void TestAvvioInstallato::init()
{
    m_platform.reset();
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("XDG_CONFIG_HOME", home(QStringLiteral("impostazioni")).toUtf8());
    qputenv("XDG_DATA_HOME", home(QStringLiteral("dati")).toUtf8());
    // The package's layout: the mark beside the programs, the delivered files elsewhere.
    const QString delivered = home(QStringLiteral("usr/share/pievario/"));
    writeFile(programFile(ProgramPlaces::markFileName()), ("[Installazione]\nConsegnati=" + delivered + "\n").toUtf8());
    copyArchive(delivered + ProgramPlaces::deliveredArchiveName());
    QVERIFY(QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/Pievario.html"), delivered + HelpFile::fileName()));
    m_programFiles = QDir(m_platform.programFolder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    PercorsoDatabase.clear();
    RagioneSocialeParrocchia.clear();
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
}

void TestAvvioInstallato::cleanup()
{
    DistruggiFinestre();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
}

void TestAvvioInstallato::restart()
{
    DistruggiFinestre();
    PercorsoDatabase.clear();
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
}

void TestAvvioInstallato::programFolderUntouched()
{
    QCOMPARE(QDir(m_platform.programFolder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), m_programFiles);
}

void TestAvvioInstallato::theFirstStartMakesTheUsersArchive()
{
    QVERIFY(places().installed());
    m_platform.messages().answer(question, QMessageBox::No);
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    const QString archive = home(QStringLiteral("dati/pievario/archivio.mdb"));
    QCOMPARE(PercorsoDatabase, archive);
    QCOMPARE(form_DB->Connessione.path(), archive);
    QCOMPARE(readAll(home(QStringLiteral("impostazioni/pievario/percorso.txt"))), archive + QStringLiteral("\r\n"));
    // The help is the delivered one: no message about a missing help file.
    QCOMPARE(m_platform.messages().texts(), QStringList{question});
    QCOMPARE(FileGuida, home(QStringLiteral("usr/share/pievario/Pievario.html")));
    // The copies' settings go to the user's Pievario.ini too.
    QCOMPARE(ImpostazioniCopie::file(), home(QStringLiteral("impostazioni/pievario/Pievario.ini")));
    programFolderUntouched();
}

void TestAvvioInstallato::theFirstStartKeepsThePortableArchive_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("percorso");
    QTest::addColumn<QString>("used");
    // The old program folder's percorso.txt naming an archive in a shared folder.
    QTest::newRow("percorso.txt") << "vecchio/percorso.txt" << QByteArray("@rete/archivio.mdb\r\n") << "rete/archivio.mdb";
    // One that names nothing: that folder's own archive, as the portable program used.
    QTest::newRow("empty percorso.txt") << "vecchio/percorso.txt" << QByteArray("  \r\n") << "vecchio/archivio.mdb";
    QTest::newRow("the archive itself") << "rete/archivio.mdb" << QByteArray() << "rete/archivio.mdb";
}

void TestAvvioInstallato::theFirstStartKeepsThePortableArchive()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, percorso);
    QFETCH(QString, used);
    copyArchive(home(QStringLiteral("rete/archivio.mdb")));
    copyArchive(home(QStringLiteral("vecchio/archivio.mdb")));
    writeFile(home(QStringLiteral("vecchio/percorso.txt")), percorso.replace("@", (m_home->path() + u'/').toUtf8()));
    writeFile(home(QStringLiteral("vecchio/Pievario.ini")), "[CopiaSicurezza]\nCartella=/copie\nCopieDaTenere=7\n");

    m_platform.messages().answer(question, QMessageBox::Yes);
    m_platform.messages().choice(home(chosen));
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    QCOMPARE(m_platform.messages().choices().size(), 1);
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().filter, QStringLiteral("percorso.txt o archivio|percorso.txt;*.mdb"));
    QCOMPARE(PercorsoDatabase, home(used));
    QCOMPARE(readAll(home(QStringLiteral("impostazioni/pievario/percorso.txt"))), home(used) + QStringLiteral("\r\n"));
    // No new archive beside it, and the old folder as it was.
    QVERIFY(!QFileInfo::exists(home(QStringLiteral("dati/pievario/archivio.mdb"))));
    QCOMPARE(readAll(home(QStringLiteral("vecchio/percorso.txt"))).toUtf8(), percorso);
    // The copies' settings come along with a percorso.txt chosen.
    const bool fromPercorso = chosen.endsWith(QLatin1String("percorso.txt"));
    QCOMPARE(ImpostazioniCopie::leggi().copieDaTenere, fromPercorso ? 7 : ImpostazioniCopie::copieDaTenerePredefinite);
    programFolderUntouched();
}

void TestAvvioInstallato::aChoiceThatIsNoArchiveAsksAgain()
{
    writeFile(home(QStringLiteral("vecchio/percorso.txt")), (home(QStringLiteral("nessuno/archivio.mdb")) + "\r\n").toUtf8());
    m_platform.messages().answer(question, QMessageBox::Yes);
    m_platform.messages().choice(home(QStringLiteral("vecchio/percorso.txt")));
    m_platform.messages().answer(QMessageBox::Ok); // the archive cannot be opened
    Form1->FormActivate();
    QVERIFY(!AvvioEseguito);
    QVERIFY2(m_platform.messages().texts().last().contains(home(QStringLiteral("nessuno/archivio.mdb"))),
             qPrintable(m_platform.messages().texts().last()));
    // Nothing chosen for good: the next start asks again.
    QVERIFY(!QFileInfo::exists(home(QStringLiteral("impostazioni/pievario/percorso.txt"))));
    QVERIFY(!QFileInfo::exists(home(QStringLiteral("dati/pievario/archivio.mdb"))));

    m_platform.messages().answer(question, QMessageBox::Yes);
    m_platform.messages().choice(QString()); // the choice cancelled: a new archive
    restart();
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    QCOMPARE(PercorsoDatabase, home(QStringLiteral("dati/pievario/archivio.mdb")));
}

void TestAvvioInstallato::anArchiveOfItsOwnIsUsedWithoutAsking()
{
    const QString own = home(QStringLiteral("dati/pievario/archivio.mdb"));
    copyArchive(own);
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    QCOMPARE(PercorsoDatabase, own);
    QCOMPARE(m_platform.messages().log().size(), 0);

    // The next start follows the user's percorso.txt.
    const QString other = home(QStringLiteral("rete/archivio.mdb"));
    copyArchive(other);
    writeFile(places().pathFile(), (other + "\r\n").toUtf8());
    restart();
    Form1->FormActivate();
    QCOMPARE(PercorsoDatabase, other);
    programFolderUntouched();
}

void TestAvvioInstallato::lavoraInReteWritesTheUsersPathFile()
{
    copyArchive(home(QStringLiteral("dati/pievario/archivio.mdb")));
    Form1->FormActivate();
    const QString other = home(QStringLiteral("rete/archivio.mdb"));
    copyArchive(other);
    m_platform.messages().choice(other);
    Form1->btnLavoraReteClick();
    QCOMPARE(form_DB->Connessione.path(), other);
    QCOMPARE(readAll(places().pathFile()), other + QStringLiteral("\r\n"));
    programFolderUntouched();
}

QTEST_MAIN(TestAvvioInstallato)
#include "tst_avvio_installato.moc"
