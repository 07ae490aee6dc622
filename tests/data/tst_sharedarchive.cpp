// Several computers on one archive, as separate processes: stores at the same
// time are all made while another computer opens it, an open waits for another
// computer's long write, and a store given up is refused, not lost.

#include "Dataset.h"
#include "ErrorOf.h"
#include "LockWait.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QtTest>

#include <functional>

namespace {

const QString writer = QStringLiteral(PIEVARIO_TEST_WRITER);

// Answers as the test says and keeps what it was told.
class RecordingWait : public LockWait
{
public:
    std::function<bool()> answer = [] { return true; };
    QList<int> waited;
    QStringList archives;
    int ended = 0;

    bool keepWaiting(int waitedMs, const QString &archive) override
    {
        waited.append(waitedMs);
        archives.append(archive);
        return answer();
    }
    void waitEnded() override { ++ended; }
};

int countIn(Engine &engine, const QString &sql)
{
    auto rows = engine.query(sql);
    return rows->next() ? int(rows->integer(0)) : -1;
}

} // namespace

class TestSharedArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void computersStoringAtOnceLoseNothing_data();
    void computersStoringAtOnceLoseNothing();
    void anOpenWaitsForALongWrite();
    void aStoreGivenUpIsRefusedAndMadeLater();

private:
    // Another computer holding the archive in a long write, until told.
    bool startHolding(QProcess &holder);

    int count(const QString &sql);

    std::unique_ptr<TestArchive> m_archive;
};

void TestSharedArchive::init()
{
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
}

int TestSharedArchive::count(const QString &sql)
{
    SqliteEngine reader;
    reader.open(m_archive->path(), Engine::Mode::ReadOnly);
    return countIn(reader, sql);
}

void TestSharedArchive::computersStoringAtOnceLoseNothing_data()
{
    QTest::addColumn<int>("computers");
    QTest::addColumn<int>("rows");

    QTest::newRow("two") << 2 << 400;
    QTest::newRow("four") << 4 << 250;
}

void TestSharedArchive::computersStoringAtOnceLoseNothing()
{
    QFETCH(int, computers);
    QFETCH(int, rows);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int c = 0; c < computers; ++c) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(writer, {QStringLiteral("store"), m_archive->path(), QStringLiteral("PC%1").arg(c), QString::number(rows)});
    }
    // One more computer opens the archive again and again meanwhile.
    QProcess reader;
    reader.start(writer, {QStringLiteral("open"), m_archive->path(), QStringLiteral("100")});
    for (int c = 0; c < computers; ++c) {
        QProcess &p = *processes[size_t(c)];
        QVERIFY(p.waitForFinished(300000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(err));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("stored %1 refused 0\n").arg(rows));
        QCOMPARE(count(QStringLiteral("select count(*) from Clero where Nominativo like 'PC%1-%'").arg(c)), rows);
    }
    QCOMPARE(count(QStringLiteral("select count(*) from Clero")), computers * rows);
    QVERIFY(reader.waitForFinished(300000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), QStringLiteral("opened 100 refused 0\n"));
}

bool TestSharedArchive::startHolding(QProcess &holder)
{
    holder.start(writer, {QStringLiteral("hold"), m_archive->path()});
    while (holder.waitForReadyRead(60000))
        if (holder.readAllStandardOutput().contains("held"))
            return true;
    return false;
}

void TestSharedArchive::anOpenWaitsForALongWrite()
{
    QProcess holder;
    QVERIFY(startHolding(holder));
    SqliteEngine engine;
    RecordingWait wait;
    QString inside;
    // The long write ends only once this computer is seen waiting for it.
    wait.answer = [&] {
        if (wait.waited.size() == 1) {
            inside = errorOf([&] { engine.query(QStringLiteral("select 1")); });
            holder.write("\n");
            holder.waitForBytesWritten(60000);
        }
        return true;
    };
    engine.setLockWait(&wait);
    engine.open(m_archive->path(), Engine::Mode::ReadWrite);

    QVERIFY(!wait.waited.isEmpty());
    QVERIFY(std::is_sorted(wait.waited.begin(), wait.waited.end()));
    QCOMPARE(wait.archives.first(), m_archive->path());
    QCOMPARE(wait.ended, 1);
    QVERIFY2(inside.contains(QStringLiteral("in attesa che un altro computer lo liberi")), qPrintable(inside));
    QCOMPARE(countIn(engine, QStringLiteral("select count(*) from Clero where Nominativo = 'tenuto'")), 1);
    QVERIFY(holder.waitForFinished(60000));
    QCOMPARE(holder.exitCode(), 0);
}

void TestSharedArchive::aStoreGivenUpIsRefusedAndMadeLater()
{
    SqliteEngine engine;
    engine.open(m_archive->path(), Engine::Mode::ReadWrite);
    Dataset clergy(&engine);
    clergy.setSql(QStringLiteral("select * from Clero where Id = 0"));
    clergy.open();
    RecordingWait wait;
    wait.answer = [] { return false; };
    engine.setLockWait(&wait);

    QProcess holder;
    QVERIFY(startHolding(holder));
    clergy.append();
    clergy.fieldByName(QStringLiteral("Nominativo"))->setAsString(QStringLiteral("Don Atteso"));
    try {
        clergy.post();
        QFAIL("a store given up was taken for made");
    } catch (const SqlError &e) {
        QCOMPARE(e.kind(), SqlError::Kind::Busy);
        QVERIFY2(e.message().contains(QStringLiteral("in uso da un altro computer")), qPrintable(e.message()));
    }
    QCOMPARE(clergy.state(), Dataset::State::Insert);
    QCOMPARE(wait.ended, 1);
    QVERIFY(!engine.inTransaction());

    holder.write("\n");
    QVERIFY(holder.waitForFinished(60000));
    wait.answer = [] { return true; };
    clergy.post();
    QCOMPARE(clergy.state(), Dataset::State::Browse);
    QCOMPARE(countIn(engine, QStringLiteral("select count(*) from Clero where Nominativo = 'Don Atteso'")), 1);
    QCOMPARE(countIn(engine, QStringLiteral("select count(*) from Clero where Nominativo = 'tenuto'")), 1);
}

QTEST_GUILESS_MAIN(TestSharedArchive)
#include "tst_sharedarchive.moc"
