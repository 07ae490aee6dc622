// The report program as its main runs it, in this process: the application's
// name without a display name of its own, Qt's dialogs in Italian, the preview
// of the request's report with its caption exactly as written, Escape that
// keeps the report, the export starting in the options' folder, and the
// export of a list to a workbook where the archive offers it.

#include "Platform.h"
#include "PreviewWindow.h"
#include "StampaEntryPoint.h"
#include "StampaFixture.h"
#include "TestPlatform.h"
#include "WorkbookReadBack.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

class TestStampaEntryPoint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void endsWithoutAReport();
    void qtDialogsSpeakItalian_data();
    void qtDialogsSpeakItalian();
    void previewUntilTheUserClosesIt();
    void excelExportOfAList_data();
    void excelExportOfAList();

private:
    // Runs the program; `whileShown` runs on its preview, once the event loop
    // turns, and closes it.
    int run(const std::function<void(PreviewWindow &)> &whileShown);

    TestPlatform m_platform;
    std::unique_ptr<StampaFixture> m_fixture;
};

void TestStampaEntryPoint::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
}

void TestStampaEntryPoint::cleanup()
{
    QCOMPARE(m_platform.messages().pending(), 0);
    QVERIFY(m_platform.messages().failures().isEmpty());
}

int TestStampaEntryPoint::run(const std::function<void(PreviewWindow &)> &whileShown)
{
    bool shown = false;
    // Looks at each turn of the event loop, until the preview is there.
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<PreviewWindow *>(widget);
            if (!preview || !preview->isVisible())
                continue;
            watcher.stop();
            shown = true;
            whileShown(*preview);
            preview->close();
        }
    });
    watcher.start();
    const int code = eseguiStampa(*qApp);
    if (!shown)
        qWarning("no preview was shown");
    return code;
}

// The program takes its name but no display name: the window system appends a
// display name to every caption. With none, the name the application has
// stands in for it.
void TestStampaEntryPoint::endsWithoutAReport()
{
    m_fixture->writeCatalogueRequest(6, 1, {{QStringLiteral("NomeComputer"), QStringLiteral("ALTRO-PC")}});
    QCOMPARE(eseguiStampa(*qApp), 0);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Stampa"));
    QCoreApplication::setApplicationName(QStringLiteral("Prova"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Prova"));
    QCoreApplication::setApplicationName(QStringLiteral("Stampa"));
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaEntryPoint::qtDialogsSpeakItalian_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("italian");
    QTest::newRow("printer dialog") << QByteArray("QPrintDialog") << QByteArray("Print") << QStringLiteral("Stampa");
    QTest::newRow("file dialog") << QByteArray("QFileDialog") << QByteArray("Save As") << QStringLiteral("Salva come");
    QTest::newRow("standard button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Annulla");
}

void TestStampaEntryPoint::qtDialogsSpeakItalian()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, italian);
    m_fixture->writeCatalogueRequest(6, 1, {{QStringLiteral("NomeComputer"), QStringLiteral("ALTRO-PC")}});
    QCOMPARE(eseguiStampa(*qApp), 0);
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), italian);
}

void TestStampaEntryPoint::previewUntilTheUserClosesIt()
{
    const QString folder = StampaFixture::programFile(QStringLiteral("Documenti/"));
    QVERIFY(QDir().mkpath(folder));
    m_fixture->archive().execute(QStringLiteral("UPDATE opzioni SET CartellaEsportazioneDocumenti = ?"), {folder});
    m_fixture->writeCatalogueRequest(6, 1, {{QStringLiteral("Setup"), false}});
    m_platform.messages().choice(QString());
    const int code = run([&](PreviewWindow &preview) {
        QCOMPARE(preview.windowTitle(), QStringLiteral("Certificato di Battesimo - Stampa"));
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(preview.isVisible());
        preview.findChild<QToolButton *>(QStringLiteral("btnEsporta"))->click();
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_platform.messages().choices().size(), 1);
    // The document's name and the person's.
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().folder,
             folder + QStringLiteral("Certificato di Battesimo - ROSSI Mario.pdf"));
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestStampaEntryPoint::excelExportOfAList_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("offered");
    QTest::newRow("the list of the faithful") << 1 << QString() << true;
    QTest::newRow("the kind switched off in the archive")
        << 1 << QStringLiteral("UPDATE TipoEsportazioniCrystalReport SET Attivo = 0 WHERE Numero = 4") << false;
    QTest::newRow("an archive made before the kind")
        << 1 << QStringLiteral("DELETE FROM TipoEsportazioniCrystalReport WHERE Numero = 4") << false;
    QTest::newRow("a certificate") << 6 << QString() << false;
}

// "Esporta Excel" is there for a list, when the archive's export kinds offer
// it, and writes the list's rows: the titles and one row per person.
void TestStampaEntryPoint::excelExportOfAList()
{
    QFETCH(int, report);
    QFETCH(QString, kinds);
    QFETCH(bool, offered);
    if (!kinds.isEmpty())
        m_fixture->archive().execute(kinds);
    m_fixture->writeCatalogueRequest(report, 1, {{QStringLiteral("Setup"), false}, {QStringLiteral("Filtro"), false}});
    const QString file = StampaFixture::programFile(QStringLiteral("elenco"));
    if (offered) {
        m_platform.messages().choice(file);
        m_platform.messages().answer(QStringLiteral("L'elenco è stato salvato in %1.xlsx.").arg(QDir::toNativeSeparators(file)),
                                     QMessageBox::Ok);
    }
    const int code = run([&](PreviewWindow &preview) {
        auto *button = preview.findChild<QToolButton *>(QStringLiteral("btnEsportaExcel"));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), offered);
        if (offered)
            button->click();
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_platform.messages().log().size(), offered ? 1 : 0);
    QCOMPARE(m_platform.messages().pending(), 0);
    if (!offered)
        return;
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().folder, QDir::home().filePath(QStringLiteral("Elenco dei Fedeli.xlsx")));
    const WorkbookReadBack book = WorkbookReadBack::read(file + QStringLiteral(".xlsx"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.rows.size(), 7);
    QVERIFY(!book.rows.first().isEmpty());
    QCOMPARE(book.rows.first().first().value.toString(), QStringLiteral("Cognome"));
}

QTEST_MAIN(TestStampaEntryPoint)
#include "tst_stampa_entrypoint.moc"
