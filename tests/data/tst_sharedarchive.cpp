// Several computers on one archive, as separate processes: stores at the same
// time are all made while another computer opens it, an open waits for another
// computer's long write, a store given up is refused, not lost, and a write
// cut by a crash is rolled back before any program only reads the archive.

#include "ArchiveEngine.h"
#include "CopiaFile.h"
#include "CopiaSicurezza.h"
#include "Dataset.h"
#include "ErrorOf.h"
#include "LockWait.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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

// The archive as a computer that crashed in the middle of a store leaves it:
// pages of the store written into the file, their old contents in the hot
// journal beside it, and no program holding it. Made by copying both files
// while a store that spills its pages is under way, to 'target'.
bool leaveCutWrite(const QString &archive, const QString &target)
{
    CopiaFile writing(archive, CopiaFile::Modo::Scrittura);
    writing.esegui("PRAGMA cache_size = 2");
    writing.esegui("BEGIN");
    writing.esegui("UPDATE Comuni SET Comune = 'CANCELLATO ' || Comune");
    const bool copied =
        QFile::copy(archive, target) && QFile::copy(archive + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
    writing.esegui("ROLLBACK");
    return copied && QFileInfo(target + QStringLiteral("-journal")).size() > 0;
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
    void aWriteCutByACrashIsRolledBackBeforeAReadOnlyOpening_data();
    void aWriteCutByACrashIsRolledBackBeforeAReadOnlyOpening();
    void aCutWriteThisUserMayNotRollBackIsExplained();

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

void TestSharedArchive::aWriteCutByACrashIsRolledBackBeforeAReadOnlyOpening_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("Stampa, pievario-sql --read-only") << "engine";
    QTest::newRow("the copy's source") << "copy";
    QTest::newRow("the check of a copy") << "check";
}

// Stampa, the copy and the check open the archive only for reading, which
// today refuses a file with a hot journal: the journal is rolled back first,
// where this user may write, and the file is as it was before the cut store.
void TestSharedArchive::aWriteCutByACrashIsRolledBackBeforeAReadOnlyOpening()
{
    QFETCH(QString, opener);
    const QString cut = QDir(m_archive->folder()).filePath(QStringLiteral("caduto.mdb"));
    QVERIFY(leaveCutWrite(m_archive->path(), cut));
    const QString cancelled = QStringLiteral("select count(*) from Comuni where Comune like 'CANCELLATO %'");
    if (opener == QLatin1String("engine")) {
        ArchiveEngine stampa;
        stampa.open(cut, Engine::Mode::ReadOnly);
        QCOMPARE(countIn(stampa, cancelled), 0);
        QVERIFY(countIn(stampa, QStringLiteral("select count(*) from Comuni")) > 7000);
    } else if (opener == QLatin1String("copy")) {
        QTemporaryDir folder;
        const CopiaSicurezza::Copia copy =
            CopiaSicurezza::prendi(cut, folder.path(), QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        QCOMPARE(copy.conteggi.value(QStringLiteral("Comuni")),
                 CopiaFile(m_archive->path(), CopiaFile::Modo::Lettura).conteggi().value(QStringLiteral("Comuni")));
        QCOMPARE(CopiaFile(copy.file, CopiaFile::Modo::Lettura).numero(cancelled), 0);
    } else {
        CopiaSicurezza::verificaArchivio(cut);
    }
    QVERIFY(!QFileInfo::exists(cut + QStringLiteral("-journal")) || QFileInfo(cut + QStringLiteral("-journal")).size() == 0);
    CopiaFile rolledBack(cut, CopiaFile::Modo::Lettura);
    QCOMPARE(rolledBack.numero(cancelled), 0);
}

// A user who may only read the archive's folder cannot roll the journal back:
// the opening says what happened and what to do, not that the file is read-only.
void TestSharedArchive::aCutWriteThisUserMayNotRollBackIsExplained()
{
    if (::geteuid() != 0)
        QSKIP("a user who may not write is started only by root: the test runs as another user");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv, which starts a process as another user, is not installed");
    QTemporaryDir top(QStringLiteral("/tmp/pievario-sola-lettura-XXXXXX"));
    QVERIFY(top.isValid());
    QCOMPARE(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    const QString cut = QDir(top.path()).filePath(QStringLiteral("archivio.mdb"));
    QVERIFY(leaveCutWrite(m_archive->path(), cut));
    for (const QString &file : QStringList{cut, cut + QStringLiteral("-journal")})
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);

    QProcess reader;
    reader.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                           writer, QStringLiteral("read"), cut});
    QVERIFY(reader.waitForFinished(60000));
    const QString refusal = QString::fromLocal8Bit(reader.readAllStandardError());
    QCOMPARE(reader.readAllStandardOutput(), QByteArray());
    QVERIFY2(
        refusal.contains(QStringLiteral("è rimasto a metà di un salvataggio interrotto"))
            && refusal.contains(QStringLiteral("Avviare Pievario su un computer che può scrivere nella cartella dell'archivio")),
        qPrintable(refusal));
    // Nothing was changed: the journal waits for a computer that may write.
    QVERIFY(QFileInfo(cut + QStringLiteral("-journal")).size() > 0);
    ArchiveEngine writerComputer;
    writerComputer.open(cut, Engine::Mode::ReadOnly);
    QCOMPARE(countIn(writerComputer, QStringLiteral("select count(*) from Comuni where Comune like 'CANCELLATO %'")), 0);
}

QTEST_GUILESS_MAIN(TestSharedArchive)
#include "tst_sharedarchive.moc"
