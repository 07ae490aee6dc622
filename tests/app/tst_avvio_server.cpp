// The start-up of Pievario on an archive kept on a PostgreSQL server:
// percorso.txt holds the server's URI, the window shows it without any
// password, the update script is looked for in the program folder, and a
// server that cannot be reached is told without the password.

#include "Finestre.h"
#include "Globali.h"
#include "HelpFile.h"
#include "PercorsoFile.h"
#include "PgServer.h"
#include "PostgresCopy.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QtTest>

class TestAvvioServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsOnTheServer();
    void anUnreachableServerIsToldWithoutThePassword();

private:
    QString programFile(const QString &name) { return QDir(m_platform.programFolder().path()).filePath(name); }
    void writePercorso(const QString &archive);

    PgServer m_server;
    TestPlatform m_platform;
};

void TestAvvioServer::initTestCase()
{
    QVERIFY2(m_server.isValid(), qPrintable(m_server.error()));
}

void TestAvvioServer::init()
{
    m_platform.reset();
    QVERIFY(QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/Pievario.html"), programFile(HelpFile::fileName())));
    PercorsoDatabase.clear();
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
}

void TestAvvioServer::cleanup()
{
    DistruggiFinestre();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
}

void TestAvvioServer::writePercorso(const QString &archive)
{
    QFile file(programFile(PercorsoFile::fileName()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(PercorsoFile::contentFor(archive));
}

void TestAvvioServer::startsOnTheServer()
{
    TestArchive delivered;
    const QString uri = m_server.createDatabase(QStringLiteral("archivio"));
    PostgresCopy::copy(delivered.path(), uri);
    // The server trusts the socket, so the password a careless line carries is not needed; it is never shown.
    const QString named = uri + QStringLiteral("&password=segreta");
    writePercorso(named);
    QFile script(programFile(QStringLiteral("SQLAggio.sql")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("update opzioni set TabIniziale = 2;\n");
    script.close();

    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    QVERIFY(form_DB->Connessione.isServer());
    QCOMPARE(PercorsoDatabase, named);
    QCOMPARE(Form1->Memo1->toPlainText(), PercorsoFile::shownName(named));
    QVERIFY(!Form1->Memo1->toPlainText().contains(QLatin1String("segreta")));
    QVERIFY(!QFile::exists(programFile(QStringLiteral("SQLAggio.sql"))));
    QCOMPARE(form_DB->TableOpzioni->fieldByName(QStringLiteral("TabIniziale"))->asInteger(), 2);
    QVERIFY(form_DB->TableCercaFedeli->active());
    QVERIFY(m_platform.messages().log().isEmpty());
}

void TestAvvioServer::anUnreachableServerIsToldWithoutThePassword()
{
    writePercorso(QStringLiteral("postgresql://pievario:segreta@127.0.0.1:1/archivio"));
    m_platform.messages().answer(QMessageBox::Ok);
    Form1->FormActivate();
    QVERIFY(!AvvioEseguito);
    QCOMPARE(m_platform.messages().log().size(), 1);
    const QString told = m_platform.messages().texts().first();
    QVERIFY2(told.contains(
                 QStringLiteral("Impossibile raggiungere il server dell'archivio «postgresql://pievario@127.0.0.1:1/archivio»")),
             qPrintable(told));
    QVERIFY(!told.contains(QLatin1String("segreta")));
    QVERIFY(!Form1->Memo1->toPlainText().contains(QLatin1String("segreta")));
}

QTEST_MAIN(TestAvvioServer)
#include "tst_avvio_server.moc"
