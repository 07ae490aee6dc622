// The options window, opened from the launcher as the user opens it.

#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "PictureButton.h"
#include "Finestre.h"
#include "Fixture.h"
#include "RecordHelpers.h"
#include "Globali.h"
#include "HelpFile.h"
#include "PasswordAmministratore.h"
#include "SqliteEngine.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "TfrmOpzioni.h"
#include "Tform_DB.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// Drives the options window through its real controls, then judges each change by reading the
// archive through a separate connection. The init() slot builds a fresh program folder and starts
// the program, and cleanup() closes the windows and checks that no expected message is left over.
// In between, a test hands a script to inOptions(), which opens the window, runs it and leaves the
// window. What was saved is then read with stored(), so a value that merely shows on screen does
// not pass.
class TestOpzioni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void storesTheStartTab();
    void keepsOrChangesThePassword_data();
    void keepsOrChangesThePassword();
    void exportFormatChosenAndCleared();
    void exportFolder_data();
    void exportFolder();
    void opensOrComplainsAboutTheFolder();

private:
    // Opens the options from the launcher and runs the script in them; the
    // messages and choices the script meets are queued by 'inside'.
    void inOptions(const std::function<void(TfrmOpzioni &)> &script, const std::function<void()> &inside = {});
    QString stored(const QString &column);
    QString programFile(const QString &name) { return QDir(m_platform.programFolder().path()).filePath(name); }

    TestPlatform m_platform;
};

void TestOpzioni::init()
{
    // The reset comes first because QFile::copy refuses to overwrite: an archive left by the
    // previous test would make the copy below fail.
    m_platform.reset();
    const QString archive = programFile(QStringLiteral("archivio.mdb"));
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), archive));
    // QFile::copy carries the source's permissions over, so a read-only delivered archive would
    // give a copy the program cannot write.
    QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/Pievario.html"), programFile(HelpFile::fileName())));
    // Lowered by hand so that the check after FormActivate() proves the start-up ran in this test
    // and not in an earlier one.
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
}

void TestOpzioni::cleanup()
{
    // The windows go first, so they are gone even when a check below fails and returns.
    DistruggiFinestre();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestOpzioni::inOptions(const std::function<void(TfrmOpzioni &)> &script, const std::function<void()> &inside)
{
    // The handler must be queued before the click that opens the window. It holds the script by
    // reference, so it has to run before this method returns.
    m_platform.messages().window(QStringLiteral("frmOpzioni"), [&](QDialog &window) {
        auto &options = static_cast<TfrmOpzioni &>(window);
        script(options);
        // A failed QCOMPARE inside the script returns from the script alone, so this click still
        // leaves the window.
        options.spdIndietro->click();
    });
    if (inside)
        inside();
    Form1->findChild<QToolButton *>(QStringLiteral("btnAttivitaOpzioni"))->click();
}

QString TestOpzioni::stored(const QString &column)
{
    SqliteEngine reader;
    reader.open(PercorsoDatabase, Engine::Mode::ReadOnly);
    auto rows = reader.query(QStringLiteral("select %1 from opzioni").arg(column));
    return rows->next() ? (rows->kind(0) == ValueKind::Null ? QStringLiteral("<null>") : rows->text(0)) : QStringLiteral("<none>");
}

void TestOpzioni::storesTheStartTab()
{
    inOptions([](TfrmOpzioni &options) {
        QCOMPARE(options.ComboBox1->count(), 3);
        QCOMPARE(options.ComboBox1->itemText(2), QStringLiteral("Stampe  "));
        QCOMPARE(options.ComboBox1->currentIndex(), 0);
        options.ComboBox1->setCurrentIndex(2);
    });
    // The index is stored, not the caption: choosing the third entry gives "2".
    QCOMPARE(stored(QStringLiteral("TabIniziale")), QStringLiteral("2"));
    // The second opening shows that the choice is read back, and the count of 3 that the entries
    // were not added twice.
    inOptions([](TfrmOpzioni &options) {
        QCOMPARE(options.ComboBox1->count(), 3);
        QCOMPARE(options.ComboBox1->currentIndex(), 2);
    });
}

void TestOpzioni::keepsOrChangesThePassword_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted"); // the password the start-up accepts afterwards; empty: none set

    const QString protectedForm = PasswordAmministratore::protect(QStringLiteral("Sacrestia"));
    QTest::newRow("untouched protected") << protectedForm << false << "" << "Sacrestia";
    // A password found in clear is stored protected even when the user does not touch the field.
    QTest::newRow("untouched plain is protected") << "vecchia" << false << "" << "vecchia";
    QTest::newRow("typed") << "" << true << "Nuova d'anno" << "Nuova d'anno";
    QTest::newRow("typed then emptied") << protectedForm << true << "" << "";
}

void TestOpzioni::keepsOrChangesThePassword()
{
    QFETCH(QString, before);
    QFETCH(bool, type);
    QFETCH(QString, typed);
    QFETCH(QString, accepted);
    {
        SqliteEngine writer;
        writer.open(PercorsoDatabase, Engine::Mode::ReadWrite);
        writer.execute(QStringLiteral("update opzioni set PasswordAmministratore = ?"), {before});
    }
    // The row was changed through another connection, so the program's own table must be read
    // again before the window opens.
    RicaricaQuery(form_DB->TableOpzioni, QStringLiteral("Id"));
    inOptions([&](TfrmOpzioni &options) {
        QVERIFY(options.DBEdit2->text().isEmpty());
        QCOMPARE(options.DBEdit2->placeholderText(), before.isEmpty() ? QString() : TfrmOpzioni::placeholderPasswordSet());
        if (type) {
            // Typing and erasing one character makes a real edit even when 'typed' is empty, since
            // keyClicks sends nothing for an empty string. That is what tells "typed then emptied"
            // from "untouched".
            QTest::keyClicks(options.DBEdit2, QStringLiteral("x"));
            options.DBEdit2->selectAll();
            QTest::keyClick(options.DBEdit2, Qt::Key_Backspace);
            QTest::keyClicks(options.DBEdit2, typed);
        }
    });
    const QString after = stored(QStringLiteral("PasswordAmministratore"));
    if (accepted.isEmpty()) {
        // An emptied password must be stored as an empty string; NULL would come back as "<null>"
        // and fail here.
        QCOMPARE(after, QString());
    } else {
        QVERIFY2(PasswordAmministratore::isProtected(after), qPrintable(after));
        QVERIFY(PasswordAmministratore::matches(after, accepted));
        // The longer password must be refused, or a check that accepts anything would pass the
        // line above.
        QVERIFY(!PasswordAmministratore::matches(after, accepted + u'!'));
    }
}

void TestOpzioni::exportFormatChosenAndCleared()
{
    inOptions([](TfrmOpzioni &options) {
        QCOMPARE(options.DBLookupComboBox18->text(), QStringLiteral("Adobe Acrobat (PDF)"));
        options.DBLookupComboBox18->setFocus();
        QTest::keyClick(options.DBLookupComboBox18, Qt::Key_Delete);
        QCOMPARE(options.DBLookupComboBox18->text(), QString());
    });
    QCOMPARE(stored(QStringLiteral("TipoEsportazione")), QStringLiteral("<null>"));
    QCOMPARE(stored(QStringLiteral("EstensioneEsportazione")), QStringLiteral("<null>"));

    inOptions([](TfrmOpzioni &options) {
        options.DBLookupComboBox18->setFocus();
        QTest::keyClick(options.DBLookupComboBox18, Qt::Key_Down);
        QTest::keyClick(options.DBLookupComboBox18, Qt::Key_Return);
    });
    // In SQL a NULL on either side makes the joined text NULL, so "3.pdf" proves that both columns
    // were filled by the one choice.
    QCOMPARE(stored(QStringLiteral("TipoEsportazione || '.' || EstensioneEsportazione")), QStringLiteral("3.pdf"));
}

void TestOpzioni::exportFolder_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a folder gets one separator") << "documenti" << "documenti/";
    QTest::newRow("the root stays as it is") << "/" << "/";
}

void TestOpzioni::exportFolder()
{
    QFETCH(QString, chosen);
    QFETCH(QString, kept);
    const QString path = chosen.startsWith(u'/') ? chosen : programFile(chosen);
    QDir().mkpath(path);
    // The folder is queued before the window opens, ready for the choice that the button asks for.
    inOptions([](TfrmOpzioni &options) { options.SpeedButton20->click(); }, [&] { m_platform.messages().choice(path); });
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().kind, FileChoice::Folder);
    QCOMPARE(m_platform.messages().choices().first().folder, QFileInfo(PercorsoDatabase).absolutePath());
    // The separator is added once: "documenti" is stored as "documenti/" under the program folder,
    // while "/" does not become "//".
    QCOMPARE(stored(QStringLiteral("CartellaEsportazioneDocumenti")), chosen.startsWith(u'/') ? kept : programFile(kept));
}

void TestOpzioni::opensOrComplainsAboutTheFolder()
{
    const QString folder = programFile(QStringLiteral("esportati/"));
    QDir().mkpath(folder);
    inOptions(
        [&](TfrmOpzioni &options) {
            // No folder is stored yet, so this click meets the queued warning; the folder is typed
            // afterwards and stored for the next opening.
            options.SpeedButton19->click();
            options.DBEdit23->setFocus();
            QTest::keyClicks(options.DBEdit23, folder);
        },
        [&] { m_platform.messages().answer(QStringLiteral("Attenzione manca la Cartella di Lavoro"), QMessageBox::Ok); });
    inOptions([](TfrmOpzioni &options) { options.SpeedButton19->click(); });
    // Exactly one address after two clicks means that the first click, without a folder, opened
    // nothing.
    QCOMPARE(m_platform.launcher().urls().size(), 1);
    QVERIFY(!m_platform.launcher().urls().isEmpty());
    QCOMPARE(m_platform.launcher().urls().first().toLocalFile(), folder);

    // The stored path stays while the folder goes, so the third click must complain instead of
    // opening it.
    QDir(folder).removeRecursively();
    inOptions([](TfrmOpzioni &options) { options.SpeedButton19->click(); }, [&] {
        m_platform.messages().answer(QStringLiteral("la Cartella: ") + folder + QStringLiteral(" non esiste più o non è raggiungibile!!!"),
                                     QMessageBox::Ok);
    });
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
}

QTEST_MAIN(TestOpzioni)
#include "tst_opzioni.moc"
