// The single-instance guard: a second claim is refused while the first holds,
// a lock left by a process that no longer runs does not block, and a lock held
// by a running instance blocks however old it is.

#include "LockFileSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void secondClaimIsRefusedWhileTheFirstHolds();
    void lockFileIsNamedAfterTheProgram();
    void staleLockOfADeadProcessDoesNotBlock();
    void oldLockOfARunningInstanceStillBlocks();
    void createsAMissingFolder();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestSingleInstance::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestSingleInstance::secondClaimIsRefusedWhileTheFirstHolds()
{
    LockFileSingleInstance first(m_folder->path());
    LockFileSingleInstance second(m_folder->path());

    QVERIFY(first.claim());
    QVERIFY(first.claim()); // claiming again what it holds
    QVERIFY(!second.claim());

    first.release();
    QVERIFY(second.claim());
    QVERIFY(!first.claim());
}

void TestSingleInstance::lockFileIsNamedAfterTheProgram()
{
    LockFileSingleInstance guard(m_folder->path());
    QCOMPARE(guard.lockFilePath(), m_folder->filePath(QStringLiteral("Pievario.lock")));
    QCOMPARE(LockFileSingleInstance().lockFilePath(),
             QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QStringLiteral("Pievario.lock")));

    QVERIFY(guard.claim());
    QVERIFY(QFile::exists(guard.lockFilePath()));
    guard.release();
    QVERIFY(!QFile::exists(guard.lockFilePath()));
}

void TestSingleInstance::staleLockOfADeadProcessDoesNotBlock()
{
    // A lock file exactly as a crashed instance leaves it: taken from a real
    // lock, with the process id replaced by one above the highest Linux ever
    // hands out (4194304), so that no process of that id can be running.
    LockFileSingleInstance probe(m_folder->path());
    QVERIFY(probe.claim());
    QFile held(probe.lockFilePath());
    QVERIFY(held.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = held.readAll().split('\n');
    held.close();
    probe.release();
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.at(0), QByteArray::number(QCoreApplication::applicationPid()));
    lines[0] = "99999999";
    QFile stale(probe.lockFilePath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(lines.join('\n'));
    stale.close();

    LockFileSingleInstance guard(m_folder->path());
    QVERIFY(guard.claim());
    QVERIFY(!LockFileSingleInstance(m_folder->path()).claim());
}

void TestSingleInstance::oldLockOfARunningInstanceStillBlocks()
{
    LockFileSingleInstance first(m_folder->path());
    QVERIFY(first.claim());
    // The program has been running since early morning.
    QFile lock(first.lockFilePath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-6 * 3600), QFileDevice::FileModificationTime));
    lock.close();

    QVERIFY(!LockFileSingleInstance(m_folder->path()).claim());
}

void TestSingleInstance::createsAMissingFolder()
{
    const QString folder = m_folder->filePath(QStringLiteral("runtime/utente"));
    LockFileSingleInstance guard(folder);

    QVERIFY(guard.claim());
    QVERIFY(QFile::exists(folder + QStringLiteral("/Pievario.lock")));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_platform_singleinstance.moc"
