// percorso.txt read as both programs read it: the first line only, and a line
// longer than any path refused with a message, not carried into the engine.

#include "PercorsoFile.h"
#include "SqlError.h"
#include "SqliteEngine.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestPercorsoFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheFirstLine_data();
    void readsTheFirstLine();
    void refusesWhatIsNoPath_data();
    void refusesWhatIsNoPath();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void engineMessagesShortenAnAbsurdPath();
    void serverNamesAreShownWithoutPassword_data();
    void serverNamesAreShownWithoutPassword();

private:
    QString write(const QByteArray &content);

    QTemporaryDir m_dir;
};

QString TestPercorsoFile::write(const QByteArray &content)
{
    const QString path = m_dir.filePath(PercorsoFile::fileName());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestPercorsoFile::readsTheFirstLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("path");

    const QString longest = QString(PercorsoFile::maxPathLength, u'è');
    QTest::newRow("as written") << PercorsoFile::contentFor(QStringLiteral("/srv/parrocchia/archivio.mdb"))
                                << "/srv/parrocchia/archivio.mdb";
    QTest::newRow("line feed only") << QByteArray("C:\\Parrocchia\\archivio.mdb\nresto") << "C:\\Parrocchia\\archivio.mdb";
    QTest::newRow("no line break") << QByteArray("/srv/a.mdb") << "/srv/a.mdb";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("a megabyte after the first line")
        << QByteArray("/srv/a.mdb\r\n") + QByteArray(1 << 20, 'x') << "/srv/a.mdb";
    QTest::newRow("the longest path, two bytes a character") << longest.toUtf8() + "\r\n" << longest;
}

void TestPercorsoFile::readsTheFirstLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, path);
    QCOMPARE(PercorsoFile::readArchivePath(write(content)), path);
}

void TestPercorsoFile::refusesWhatIsNoPath_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("a megabyte on one line") << QByteArray(1 << 20, 'a');
    QTest::newRow("a megabyte, then a line break") << QByteArray(1 << 20, 'a') + "\r\n";
    QTest::newRow("one character too many") << QByteArray(PercorsoFile::maxPathLength + 1, 'a') + "\r\n";
}

void TestPercorsoFile::refusesWhatIsNoPath()
{
    QFETCH(QByteArray, content);
    const QString file = write(content);
    try {
        PercorsoFile::readArchivePath(file);
        QFAIL("an absurd line was taken for a path");
    } catch (const SqlError &e) {
        QVERIFY2(e.message().contains(file) && e.message().contains(QStringLiteral("più lunga di qualsiasi percorso"))
                     && e.message().contains(QStringLiteral("Lavora in Rete")),
                 qPrintable(e.message()));
        QVERIFY(e.message().size() < 1000);
    }
    QVERIFY_THROWS_EXCEPTION(SqlError, PercorsoFile::readArchivePath(m_dir.filePath(QStringLiteral("manca.txt"))));
}

void TestPercorsoFile::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe, which no one writes") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a device") << "device";
}

// Refused at once, with the message of a file that cannot be read: a pipe
// kept the program's start waiting for ever.
void TestPercorsoFile::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    const QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(PercorsoFile::fileName());
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(PercorsoFile::fileName()));
    else
        path = QStringLiteral("/dev/zero");
    try {
        PercorsoFile::readArchivePath(path);
        QFAIL("a path was read from what is no file");
    } catch (const SqlError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("non si può leggere")) && e.message().contains(path)
                     && e.message().contains(QStringLiteral("Lavora in Rete")),
                 qPrintable(e.message()));
    }
}

void TestPercorsoFile::engineMessagesShortenAnAbsurdPath()
{
    SqliteEngine engine;
    const QString path = QStringLiteral("/srv/") + QString(1 << 20, u'a');
    try {
        engine.open(path, Engine::Mode::ReadWrite);
        QFAIL("opened a path that names nothing");
    } catch (const SqlError &e) {
        QVERIFY2(e.message().size() < 1000 && e.message().contains(QStringLiteral("/srv/aaa"))
                     && e.message().contains(QString::number(path.size())),
                 qPrintable(e.message()));
    }
}

void TestPercorsoFile::serverNamesAreShownWithoutPassword_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("shown");

    QTest::newRow("file") << "/srv/parrocchia/archivio.mdb" << false << "/srv/parrocchia/archivio.mdb";
    QTest::newRow("server") << "postgresql://pievario@db.parrocchia:5432/registro" << true
                            << "postgresql://pievario@db.parrocchia:5432/registro";
    QTest::newRow("short scheme, upper case") << "POSTGRES://db/registro" << true << "postgres://db/registro";
    QTest::newRow("password in the user part") << "postgresql://pievario:segreta@db/registro" << true
                                               << "postgresql://pievario@db/registro";
    QTest::newRow("password as an option") << "postgresql://db/registro?sslmode=require&password=segreta" << true
                                           << "postgresql://db/registro?sslmode=require";
}

void TestPercorsoFile::serverNamesAreShownWithoutPassword()
{
    QFETCH(QString, name);
    QFETCH(bool, server);
    QFETCH(QString, shown);
    QCOMPARE(PercorsoFile::isServerArchive(name), server);
    QCOMPARE(PercorsoFile::shownName(name), shown);
    QVERIFY(!PercorsoFile::shownName(name).contains(QStringLiteral("segreta")));
}

QTEST_GUILESS_MAIN(TestPercorsoFile)
#include "tst_percorsofile.moc"
