// "Copia di sicurezza" and "Ripristina" of the main window, the copies'
// options, and the reminder at start-up, through the platform seams on a real
// archive in a temporary program folder.

#include "CopiaSicurezza.h"
#include "CopiaSicurezzaComandi.h"
#include "CopieCartella.h"
#include "Finestre.h"
#include "Fixture.h"
#include "Globali.h"
#include "HelpFile.h"
#include "ImpostazioniCopie.h"
#include "PasswordAmministratore.h"
#include "PictureButton.h"
#include "PromemoriaCopia.h"
#include "SqliteEngine.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "TfrmOpzioni.h"
#include "Tform_DB.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

const QString completed = QStringLiteral("Copia di sicurezza completata e verificata: ");

} // namespace

class TestCopie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void remindsWhenTheLastCopyIsOld_data();
    void remindsWhenTheLastCopyIsOld();
    void theOptionsKeepTheCopiesSettingsOfThisComputer();
    void aCopyIsTakenVerifiedAndTheOldestPruned();
    void theStartRemindsOnceADay();
    void aRestoreAsksThePasswordAndOpensTheCopy();
    void aDamagedCopyIsRefusedWithNothingChanged();
    void aCopyOfAnotherArchiveIsToldBeforeAnythingChanges();
    void aServerArchiveIsCopiedOnTheServer_data();
    void aServerArchiveIsCopiedOnTheServer();

private:
    void start();
    void press(const char *button);
    // "Copia di sicurezza" pressed; the file it took.
    QString takeCopy();
    void setFolder(const QString &folder, int keep = 10);
    qint64 count(const QString &sql);
    QString programFile(const QString &name) { return QDir(m_platform.programFolder().path()).filePath(name); }
    QString copiesFolder() const { return m_copies->path(); }

    TestPlatform m_platform;
    std::unique_ptr<QTemporaryDir> m_copies;
};

void TestCopie::init()
{
    m_platform.reset();
    m_copies = std::make_unique<QTemporaryDir>();
    QVERIFY(m_copies->isValid());
    const QString archive = programFile(QStringLiteral("archivio.mdb"));
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), archive));
    QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/Pievario.html"), programFile(HelpFile::fileName())));
    {
        SqliteEngine engine;
        engine.open(archive, Engine::Mode::ReadWrite);
        insertSixFaithful(engine);
    }
    start();
}

void TestCopie::start()
{
    AvvioEseguito = false;
    PercorsoDatabase.clear();
    CreaFinestre(m_platform.computerName().name());
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
}

void TestCopie::cleanup()
{
    DistruggiFinestre();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestCopie::press(const char *button)
{
    QToolButton *found = Form1->findChild<QToolButton *>(QLatin1String(button));
    QVERIFY2(found, button);
    QVERIFY(found->isEnabled());
    found->click();
}

void TestCopie::setFolder(const QString &folder, int keep)
{
    m_platform.messages().window(QStringLiteral("frmOpzioni"), [&](QDialog &window) {
        auto &options = static_cast<TfrmOpzioni &>(window);
        options.PageControl1->setCurrentIndex(1);
        m_platform.messages().choice(folder);
        options.btnCartellaCopie->click();
        options.spnCopieDaTenere->setValue(keep);
        options.spdIndietro->click();
    });
    press("btnAttivitaOpzioni");
}

QString TestCopie::takeCopy()
{
    const int before = m_platform.messages().log().size();
    m_platform.messages().answer(QMessageBox::Ok);
    press("btnAttivitaCopiaSicurezza");
    const QString text = m_platform.messages().log().value(before).text;
    const QString file = text.section(QStringLiteral("File: "), 1).section(u'\n', 0, 0);
    return QDir::fromNativeSeparators(file);
}

qint64 TestCopie::count(const QString &sql)
{
    auto rows = form_DB->Connessione.query(sql);
    return rows->next() ? rows->integer(0) : -1;
}

void TestCopie::remindsWhenTheLastCopyIsOld_data()
{
    QTest::addColumn<int>("copyDaysAgo"); // -1: no copy yet
    QTest::addColumn<int>("firstCheckDaysAgo");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("remindedDaysAgo"); // -1: never
    QTest::addColumn<bool>("reminds");

    QTest::newRow("recent copy") << 3 << 30 << 7 << -1 << false;
    QTest::newRow("a copy of exactly the days set, later in the day") << 7 << 30 << 7 << -1 << true;
    QTest::newRow("a copy of one day less") << 6 << 30 << 7 << -1 << false;
    QTest::newRow("an old copy, reminded today") << 10 << 30 << 7 << 0 << false;
    QTest::newRow("an old copy, reminded yesterday") << 10 << 30 << 7 << 1 << true;
    QTest::newRow("days set higher") << 10 << 30 << 14 << -1 << false;
    QTest::newRow("reminders off") << 100 << 300 << 0 << -1 << false;
    QTest::newRow("no copy, first day") << -1 << 0 << 7 << -1 << false;
    QTest::newRow("no copy for a week") << -1 << 7 << 7 << -1 << true;
}

void TestCopie::remindsWhenTheLastCopyIsOld()
{
    QFETCH(int, copyDaysAgo);
    QFETCH(int, firstCheckDaysAgo);
    QFETCH(int, days);
    QFETCH(int, remindedDaysAgo);
    QFETCH(bool, reminds);
    const QDateTime now(QDate(2026, 12, 18), QTime(8, 30));
    const std::optional<QDateTime> last =
        copyDaysAgo < 0 ? std::nullopt : std::optional<QDateTime>(now.addDays(-copyDaysAgo).addSecs(60));
    const QDate reminded = remindedDaysAgo < 0 ? QDate() : now.date().addDays(-remindedDaysAgo);
    QCOMPARE(PromemoriaCopia::daRicordare(now, last, now.date().addDays(-firstCheckDaysAgo), days, reminded), reminds);
}

void TestCopie::theOptionsKeepTheCopiesSettingsOfThisComputer()
{
    m_platform.messages().window(QStringLiteral("frmOpzioni"), [&](QDialog &window) {
        auto &options = static_cast<TfrmOpzioni &>(window);
        QCOMPARE(options.PageControl1->tabText(1), QStringLiteral("Copie di sicurezza"));
        QVERIFY(options.edtCartellaCopie->text().isEmpty());
        QVERIFY(options.edtCartellaCopie->isReadOnly());
        QCOMPARE(options.spnCopieDaTenere->value(), 10);
        QCOMPARE(options.spnGiorniPromemoria->value(), 7);
        // A folder that does not exist is not taken.
        m_platform.messages().choice(QDir(copiesFolder()).filePath(QStringLiteral("sparita")));
        options.btnCartellaCopie->click();
        QVERIFY(options.edtCartellaCopie->text().isEmpty());
        m_platform.messages().choice(copiesFolder());
        options.btnCartellaCopie->click();
        options.spnCopieDaTenere->setValue(3);
        options.spnGiorniPromemoria->setValue(14);
        options.spdIndietro->click();
    });
    press("btnAttivitaOpzioni");
    QCOMPARE(m_platform.messages().choices().size(), 2);
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().folder, cartellaArchivio());

    const QSettings file(programFile(QStringLiteral("Pievario.ini")), QSettings::IniFormat);
    QCOMPARE(QDir::fromNativeSeparators(file.value(QStringLiteral("CopiaSicurezza/Cartella")).toString()), copiesFolder());
    QCOMPARE(file.value(QStringLiteral("CopiaSicurezza/CopieDaTenere")).toInt(), 3);
    QCOMPARE(file.value(QStringLiteral("CopiaSicurezza/GiorniPromemoria")).toInt(), 14);
    // Nothing of it in the archive the computers share.
    QCOMPARE(count(QStringLiteral("select count(*) from opzioni")), 1);
    m_platform.messages().window(QStringLiteral("frmOpzioni"), [&](QDialog &window) {
        auto &options = static_cast<TfrmOpzioni &>(window);
        QCOMPARE(QDir::fromNativeSeparators(options.edtCartellaCopie->text()), copiesFolder());
        QCOMPARE(options.spnCopieDaTenere->value(), 3);
        options.spdIndietro->click();
    });
    press("btnAttivitaOpzioni");
}

void TestCopie::aCopyIsTakenVerifiedAndTheOldestPruned()
{
    // Without a folder, the user is offered to choose one; No takes nothing.
    const QString offer = QStringLiteral("Non è ancora stata scelta la cartella delle copie di sicurezza. Sceglierla ora?");
    m_platform.messages().answer(offer, QMessageBox::No);
    press("btnAttivitaCopiaSicurezza");
    QVERIFY(ImpostazioniCopie::leggi().cartella.isEmpty());
    // Yes and a folder chosen: the copy is taken there, and the folder kept.
    const QString chosen = copiesFolder() + QStringLiteral("/scelta");
    QVERIFY(QDir().mkpath(chosen));
    m_platform.messages().answer(offer, QMessageBox::Yes);
    m_platform.messages().choice(chosen);
    m_platform.messages().answer(QMessageBox::Ok);
    press("btnAttivitaCopiaSicurezza");
    const QString first = QDir::fromNativeSeparators(
        m_platform.messages().log().constLast().text.section(QStringLiteral("File: "), 1).section(u'\n', 0, 0));
    QCOMPARE(QFileInfo(first).absolutePath(), chosen);
    QVERIFY(QFileInfo::exists(first));
    QCOMPARE(QDir::fromNativeSeparators(ImpostazioniCopie::leggi().cartella), chosen);
    QCOMPARE(m_platform.messages().choices().constLast().kind, FileChoice::Folder);
    QVERIFY(QDir(chosen).removeRecursively());

    setFolder(copiesFolder(), 2);
    QStringList copies;
    for (int day = 0; day < 3; ++day) {
        m_platform.clock().setNow(TestClock::startTime().addDays(day));
        copies.append(takeCopy());
    }
    const QList<Message> &log = m_platform.messages().log();
    QCOMPARE(log[log.size() - 3].text, completed + QStringLiteral("6 persone, 0 matrimoni.\n\nFile: ") +
                                            QDir::toNativeSeparators(copies[0]));
    QCOMPARE(log.last().text, completed + QStringLiteral("6 persone, 0 matrimoni.\n\nFile: ") + QDir::toNativeSeparators(copies[2]) +
                                  QStringLiteral("\nEliminata la copia più vecchia: archivio-20240315-103000.mdb."));
    QCOMPARE(log.last().caption, QStringLiteral("Copia di sicurezza"));
    QCOMPARE(QFileInfo(copies[2]).fileName(), QStringLiteral("archivio-20240317-103000.mdb"));
    QVERIFY(!QFileInfo::exists(copies[0]));
    QCOMPARE(CopieCartella::copieVerificate(copiesFolder(), CopieCartella::origineDi(PercorsoDatabase)).size(), 2);
    CopiaSicurezza::verificaArchivio(copies[2]);
}

void TestCopie::theStartRemindsOnceADay()
{
    setFolder(copiesFolder());
    takeCopy();
    const QString reminder = QStringLiteral("L'ultima copia di sicurezza verificata è del 15/03/2024 alle 10:30, 7 giorni fa.");
    struct Start
    {
        int day;
        bool reminds;
    };
    for (const Start &again : {Start{6, false}, Start{7, true}, Start{7, false}, Start{8, true}}) {
        DistruggiFinestre();
        m_platform.clock().setNow(TestClock::startTime().addDays(again.day).addSecs(3600));
        const int before = m_platform.messages().log().size();
        if (again.reminds)
            m_platform.messages().answer(QMessageBox::Ok);
        start();
        QCOMPARE(m_platform.messages().log().size(), before + (again.reminds ? 1 : 0));
        if (again.reminds) {
            QVERIFY2(m_platform.messages().log().last().text.startsWith(again.day == 7 ? reminder : reminder.left(40)),
                     qPrintable(m_platform.messages().log().last().text));
            QVERIFY(!m_platform.messages().log().isEmpty());
            QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di avviso"));
        }
    }
    QCOMPARE(ImpostazioniCopie::leggi().ultimoPromemoria, TestClock::startTime().date().addDays(8));
}

void TestCopie::aRestoreAsksThePasswordAndOpensTheCopy()
{
    setFolder(copiesFolder());
    const QString copy = takeCopy();
    form_DB->Connessione.execute(QStringLiteral("insert into Fedeli (Cognome, Nome) values ('Dopo', 'La Copia')"));
    form_DB->Connessione.execute(QStringLiteral("update opzioni set PasswordAmministratore = ?"),
                                 {PasswordAmministratore::protect(QStringLiteral("Sacrestia"))});
    form_DB->TableOpzioni->close();
    form_DB->TableOpzioni->open();

    const auto typePassword = [this](const QString &typed) {
        m_platform.messages().window(QStringLiteral("frmPass"), [typed](QDialog &window) {
            QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("Edit1")), typed);
            window.accept();
        });
    };
    typePassword(QStringLiteral("sacrestia"));
    m_platform.messages().answer(QStringLiteral("Password errata: il ripristino non è stato fatto."), QMessageBox::Ok);
    press("btnAttivitaRipristina");
    QCOMPARE(count(QStringLiteral("select count(*) from Fedeli")), 7);

    typePassword(QStringLiteral("Sacrestia"));
    m_platform.messages().choice(copy);
    m_platform.messages().answer(QMessageBox::Yes);
    m_platform.messages().answer(QMessageBox::Ok);
    press("btnAttivitaRipristina");
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().last().folder, copiesFolder());
    const Message &question = m_platform.messages().log()[m_platform.messages().log().size() - 2];
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    const QString kept = programFile(QStringLiteral("archivio-prima-del-ripristino-20240315-103000.mdb"));
    QVERIFY2(m_platform.messages().log().last().text.startsWith(
                 QStringLiteral("Ripristino completato: l'archivio è ora quello della copia archivio-20240315-103000.mdb.\n"
                                "L'archivio di prima è conservato come ") + QDir::toNativeSeparators(kept)),
             qPrintable(m_platform.messages().log().last().text));
    // The program works on the copy again, opened from the start: no password in it.
    QVERIFY(AvvioEseguito);
    QCOMPARE(count(QStringLiteral("select count(*) from Fedeli")), 6);
    QVERIFY(form_DB->TableOpzioni->fieldByName(QStringLiteral("PasswordAmministratore"))->asString().isEmpty());
    SqliteEngine keptArchive;
    keptArchive.open(kept, Engine::Mode::ReadOnly);
    auto rows = keptArchive.query(QStringLiteral("select count(*) from Fedeli"));
    QVERIFY(rows->next());
    QCOMPARE(rows->integer(0), 7);
}

void TestCopie::aDamagedCopyIsRefusedWithNothingChanged()
{
    setFolder(copiesFolder());
    const QString copy = takeCopy();
    {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(file.size() / 2);
        file.write(QByteArray(8192, '\x33'));
    }
    form_DB->Connessione.execute(QStringLiteral("insert into Fedeli (Cognome, Nome) values ('Dopo', 'La Copia')"));
    m_platform.messages().choice(copy);
    m_platform.messages().answer(QMessageBox::Ok);
    press("btnAttivitaRipristina");
    const Message &refusal = m_platform.messages().log().last();
    QVERIFY2(refusal.text.startsWith(QStringLiteral("La copia scelta non si può ripristinare; l'archivio non è stato cambiato.")),
             qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(QDir::toNativeSeparators(copy) + QStringLiteral(" è danneggiato: non si può usare come archivio.\n"
                                                                                 "Dettaglio tecnico: ")),
             qPrintable(refusal.text));
    QCOMPARE(refusal.caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(count(QStringLiteral("select count(*) from Fedeli")), 7);
    QCOMPARE(QDir(m_platform.programFolder().path()).entryList({QStringLiteral("archivio-prima-*")}), QStringList());
}

// A copy of another parish's archive, in the same folder: the user hears it
// before anything changes, with the people on both sides, No the default;
// only a Yes and then the usual confirmation put it back.
void TestCopie::aCopyOfAnotherArchiveIsToldBeforeAnythingChanges()
{
    setFolder(copiesFolder());
    const QString other = programFile(QStringLiteral("parrocchia-sanrocco.mdb"));
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), other));
    QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner));
    const QString copy = CopiaSicurezza::prendi(other, copiesFolder(), TestClock::startTime()).file;
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("parrocchia-sanrocco-20240315-103000.mdb"));
    const Message told{QStringLiteral("La copia %1 è stata fatta da un altro archivio (%2), non da quello in uso: la copia "
                                      "contiene 0 persone, l'archivio attuale 6: ripristinare comunque?")
                           .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(other)),
                       QStringLiteral("Messaggio di avviso"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
                       QMessageBox::No};

    m_platform.messages().choice(copy);
    m_platform.messages().answer(told.text, QMessageBox::No);
    press("btnAttivitaRipristina");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().last(), told);
    QCOMPARE(count(QStringLiteral("select count(*) from Fedeli")), 6);
    QCOMPARE(QDir(m_platform.programFolder().path()).entryList({QStringLiteral("archivio-prima-*")}), QStringList());

    m_platform.messages().choice(copy);
    m_platform.messages().answer(told.text, QMessageBox::Yes);
    m_platform.messages().answer(QMessageBox::Yes);
    m_platform.messages().answer(QMessageBox::Ok);
    press("btnAttivitaRipristina");
    QVERIFY(AvvioEseguito);
    QCOMPARE(count(QStringLiteral("select count(*) from Fedeli")), 0);
}

void TestCopie::aServerArchiveIsCopiedOnTheServer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("onClipboard");

    QTest::newRow("copy") << "btnAttivitaCopiaSicurezza"
                          << "pg_dump --format=custom --file=pievario-20240315.dump 'postgresql://parroco@server/pievario'";
    QTest::newRow("restore") << "btnAttivitaRipristina"
                             << "pg_restore --clean --if-exists --dbname='postgresql://parroco@server/pievario' "
                                "pievario-20240315.dump";
}

void TestCopie::aServerArchiveIsCopiedOnTheServer()
{
    QFETCH(QString, button);
    QFETCH(QString, onClipboard);
    const QString archive = PercorsoDatabase;
    PercorsoDatabase = QStringLiteral("postgresql://parroco:segreta@server/pievario");
    m_platform.messages().answer(QMessageBox::Ok);
    press(button.toLatin1().constData());
    PercorsoDatabase = archive;
    const QString text = m_platform.messages().log().last().text;
    QVERIFY2(text.startsWith(QStringLiteral("L'archivio è sul server di database postgresql://parroco@server/pievario")), qPrintable(text));
    QVERIFY(text.contains(onClipboard));
    QVERIFY(!text.contains(QStringLiteral("segreta")));
    QCOMPARE(QGuiApplication::clipboard()->text(), onClipboard);
    QCOMPARE(QDir(copiesFolder()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestCopie)
#include "tst_copie.moc"
