// Copies of the archive: taken while another computer writes, verified against
// the archive at their moment, refused when damaged, put back in place, and
// pruned without touching a file the program did not verify.

#include "ArchiveEngine.h"
#include "CopiaSicurezza.h"
#include "CopieCartella.h"
#include "ErrorOf.h"
#include "PresenzaArchivio.h"
#include "Ripristino.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QCryptographicHash>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes copies of an archive, spoils some of them, restores and prunes them, with real files and
// real processes throughout. Each test starts from the fresh archive and empty folder made by
// init, takes copies with CopiaSicurezza::prendi at a fixed moment from at, so that file names can
// be written out beforehand, and passes them to CopieCartella or Ripristino. Where a second
// computer or program is needed, the executable named here runs as a QProcess: its output tells
// when it has reached the awaited state, and a newline sent to it lets it go on. After a refusal
// the folders are listed again, and in places the archive is hashed, to show that nothing was
// changed or left behind.
const QString writer = QStringLiteral(PIEVARIO_TEST_WRITER);

// The table text goes into the SQL unquoted, so a caller may add a condition to it, as with "Clero
// where Nominativo = 'tenuto'". A query without a row gives -1, which no real count can equal.
qint64 countIn(const QString &archive, const QString &table)
{
    SqliteEngine reader;
    reader.open(archive, Engine::Mode::ReadOnly);
    auto rows = reader.query(QStringLiteral("select count(*) from ") + table);
    return rows->next() ? rows->integer(0) : -1;
}

// Equal hashes before and after an action show that the file kept its very bytes, which equal row
// counts could not show.
QByteArray sha256Of(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// An action that throws nothing gives Other as well, so only a result different from Other proves
// a refusal. Exceptions of types other than SqlError pass through to the caller.
SqlError::Kind kindOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SqlError &e) {
        return e.kind();
    }
    return SqlError::Kind::Other;
}

// Minutes and seconds are fixed: at(18) is 18 December 2026, 09:15:30, found in file names as
// 20261218-091530, and at(13, 10) becomes 20261213-101530.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 15, 30));
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the test
// of the same name. The tests share only the two members below, renewed before each run, so none
// relies on what another left.
class TestCopiaSicurezza : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void summaryCountsWithThousandsSeparators_data();
    void summaryCountsWithThousandsSeparators();
    void aCopyTakenWhileAnotherComputerWritesIsOneMomentAndRestores();
    void aDamagedCopyIsRefusedAndNothingChanges_data();
    void aDamagedCopyIsRefusedAndNothingChanges();
    void aRestoreWaitsForNoComputerAndRefusesWhileOneHoldsTheArchive();
    void aRestoreRefusesWhileAnotherProgramHasTheArchiveOpen();
    void aFolderOutOfReachLeavesNoCopy();
    void aCopyThatFailsItsCheckIsNotKept();
    void aCancelledCopyLeavesNothing();
    void pruningKeepsTheNewestVerifiedAndNothingElseIsDeleted_data();
    void pruningKeepsTheNewestVerifiedAndNothingElseIsDeleted();
    void copiesOfTwoArchivesInOneFolderAreCountedAndPrunedApart();
    void aKilledCopysFileIsRemovedByTheNextCopyWhenNoOtherRuns();
    void aCopyShortOfRowsFailsItsCheck();
    void aCopyThatIsNoVerifiedCopyOfThisArchiveIsTold_data();
    void aCopyThatIsNoVerifiedCopyOfThisArchiveIsTold();
    void aProgramOpeningDuringARestoreWaitsForIt();
    void aDeletedPresenceFileIsMadeAgainAtTheNextStore();
    void twoUsersOfOneGroupSeeEachOther();

private:
    // Fills the archive with faithful and marriages, so that it spans many copy steps.
    void fill(int faithful, int marriages);
    QString folder() const { return m_folder->path(); }
    // Worked out again from the archive at each call. CopieCartella needs it to tell this
    // archive's copies from those of other archives in the same folder.
    CopieCartella::Origine origin() const { return CopieCartella::origineDi(m_archive->path()); }

    // Damaging or replacing this archive affects only the running test, since init makes another
    // for the next.
    std::unique_ptr<TestArchive> m_archive;
    // Kept apart from the archive's own folder, so that listing it shows just what the copying
    // left there.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Qt Test calls this before each test function and again before each data row. If a check fails
// here, the test function itself is not run.
void TestCopiaSicurezza::init()
{
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// Rows are generated inside SQLite by counting from 1 to the wanted number. Marriage i joins the
// persons i and i + 1, so with fill(3412, 1204) the last one joins 1204 and 1205, both present
// among the faithful.
void TestCopiaSicurezza::fill(int faithful, int marriages)
{
    CopiaFile archive(m_archive->path(), CopiaFile::Modo::Scrittura);
    archive.esegui("BEGIN");
    // The random address makes the rows bulky: 100 random bytes become 200 hex characters, so 2000
    // persons take some 400,000 bytes in this column alone and the copy needs many pages.
    archive.esegui(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO Fedeli (Cognome, Nome, Indirizzo) SELECT 'Rossi ' || i, 'Maria', "
                                  "hex(randomblob(100)) FROM n").arg(faithful).toUtf8().constData());
    archive.esegui(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO FedeliMatrimoni (Coniuge1_id, Coniuge2_id) SELECT i, i + 1 FROM n")
                       .arg(marriages).toUtf8().constData());
    archive.esegui("COMMIT");
}

// The rows cover one separator, two separators, the plural used with zero, and the singular of
// both words.
void TestCopiaSicurezza::summaryCountsWithThousandsSeparators_data()
{
    QTest::addColumn<qint64>("persons");
    QTest::addColumn<qint64>("marriages");
    QTest::addColumn<QString>("text");

    QTest::newRow("thousands") << qint64(3412) << qint64(1204)
                               << "Copia di sicurezza completata e verificata: 3.412 persone, 1.204 matrimoni.";
    QTest::newRow("millions") << qint64(1234567) << qint64(0)
                              << "Copia di sicurezza completata e verificata: 1.234.567 persone, 0 matrimoni.";
    QTest::newRow("one each") << qint64(1) << qint64(1) << "Copia di sicurezza completata e verificata: 1 persona, 1 matrimonio.";
}

// The count of 7 for Clero must not show up in the text: the sentence speaks only of persons
// (Fedeli) and marriages (FedeliMatrimoni).
void TestCopiaSicurezza::summaryCountsWithThousandsSeparators()
{
    QFETCH(qint64, persons);
    QFETCH(qint64, marriages);
    QFETCH(QString, text);
    QCOMPARE(CopiaSicurezza::messaggioCompletata({{QStringLiteral("Clero"), 7}, {QStringLiteral("Fedeli"), persons},
                                                   {QStringLiteral("FedeliMatrimoni"), marriages}}),
             text);
}

// Follows one copy from a busy archive to its restore. The counts returned by prendi are the
// reference: the copy's file must have the same ones, and so must the archive once the copy is put
// back.
void TestCopiaSicurezza::aCopyTakenWhileAnotherComputerWritesIsOneMomentAndRestores()
{
    fill(3412, 1204);
    // Another computer stores clergy all along, and this one's second
    // connection stores more between the copy's first steps.
    QProcess other;
    other.start(writer, {QStringLiteral("store"), m_archive->path(), QStringLiteral("PC2"), QStringLiteral("150")});
    QVERIFY(other.waitForStarted());
    SqliteEngine second;
    second.open(m_archive->path(), Engine::Mode::ReadWrite);
    QList<int> steps;
    const CopiaSicurezza::Copia copy =
        CopiaSicurezza::prendi(m_archive->path(), folder(), at(18), [&](int done, int total) {
            // A total of 0 is recorded as 0 percent, which avoids dividing by zero. The division
            // drops the remainder, so 100 appears only once done has reached total.
            steps.append(total == 0 ? 0 : done * 100 / total);
            // The present step is already in the list, so the inserts happen at the first and
            // second calls and the copy then goes on over an archive that has changed.
            if (steps.size() <= 2)
                second.execute(QStringLiteral("insert into Clero (Nominativo) values ('Durante la copia')"));
            return true;
        });
    QVERIFY(other.waitForFinished(300000));
    // With 150 stored and none refused, the copy never kept the other computer from writing.
    QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()), QStringLiteral("stored 150 refused 0\n"));

    // A third step proves that copying continued after both inserts made from the callback.
    QVERIFY2(steps.size() > 2, "the copy was not taken a few pages at a time");
    QCOMPARE(steps.last(), 100);
    QCOMPARE(copy.file, QDir(folder()).filePath(QStringLiteral("archivio-20261218-091530.mdb")));
    QCOMPARE(CopiaSicurezza::messaggioCompletata(copy.conteggi),
             QStringLiteral("Copia di sicurezza completata e verificata: 3.412 persone, 1.204 matrimoni."));
    // The copy holds the archive of its moment, table by table.
    CopiaSicurezza::verificaArchivio(copy.file);
    QCOMPARE(CopiaFile(copy.file, CopiaFile::Modo::Lettura).conteggi(), copy.conteggi);
    const qint64 clergyInCopy = copy.conteggi.value(QStringLiteral("Clero"));
    // How many of the other computer's rows the copy caught depends on timing, so the count is
    // only bounded: at least the two inserts made from the callback, at most what the archive
    // holds now that writing has ended.
    QVERIFY(clergyInCopy >= 2);
    QVERIFY(clergyInCopy <= countIn(m_archive->path(), QStringLiteral("Clero")));
    // The moment given to prendi is read back from the record beside the copy, not from the file's
    // own dates.
    QCOMPARE(CopieCartella::verificata(copy.file), std::optional<QDateTime>(at(18)));
    QCOMPARE(QDir(folder()).entryList(QDir::Files), (QStringList{QStringLiteral("archivio-20261218-091530.mdb"),
                                                                 QStringLiteral("archivio-20261218-091530.mdb.verificata")}));

    // Put back: the archive is the copy again; what it was is kept beside it.
    second.close();
    // Counted before the restore, since afterwards these rows are found only in the file set
    // aside. It may exceed clergyInCopy by the rows stored after the copy's moment.
    const qint64 clergyBefore = countIn(m_archive->path(), QStringLiteral("Clero"));
    const QString kept = Ripristino::ripristina(m_archive->path(), copy.file, at(19));
    QCOMPARE(kept, QDir(m_archive->folder()).filePath(QStringLiteral("archivio-prima-del-ripristino-20261219-091530.mdb")));
    QCOMPARE(countIn(m_archive->path(), QStringLiteral("Clero")), clergyInCopy);
    QCOMPARE(CopiaFile(m_archive->path(), CopiaFile::Modo::Lettura).conteggi(), copy.conteggi);
    QCOMPARE(countIn(kept, QStringLiteral("Clero")), clergyBefore);
    CopiaSicurezza::verificaArchivio(m_archive->path());
}

// The kind travels as an int, which Qt Test can store and print without knowing the enum. The last
// row is a sound database with the wrong tables, hence a different kind from damage.
void TestCopiaSicurezza::aDamagedCopyIsRefusedAndNothingChanges_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("kind");

    QTest::newRow("pages overwritten") << "pages" << int(SqlError::Kind::Damaged);
    QTest::newRow("header overwritten") << "header" << int(SqlError::Kind::NotAnArchive);
    QTest::newRow("cut short") << "cut" << int(SqlError::Kind::Damaged);
    QTest::newRow("another program's database") << "foreign" << int(SqlError::Kind::OtherVersion);
}

// Each row spoils a copy that had passed its check, then tries it in two ways: verificaArchivio
// must give the expected kind, and ripristina must refuse before it touches the archive.
void TestCopiaSicurezza::aDamagedCopyIsRefusedAndNothingChanges()
{
    QFETCH(QString, damage);
    QFETCH(int, kind);
    fill(2000, 10);
    const QString copy = CopiaSicurezza::prendi(m_archive->path(), folder(), at(18)).file;
    {
        // The enclosing block closes the file, so the changed bytes are written out before
        // anything reads the copy again.
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == QLatin1String("pages")) {
            // Writing in the middle leaves the header as it was: the file still looks like a
            // database, and the damage has to be found in its pages.
            file.seek(file.size() / 2);
            file.write(QByteArray(8192, '\x5a'));
        } else if (damage == QLatin1String("header")) {
            // Without a seek the write starts at byte 0. SQLite's header is the first 100 bytes,
            // so the mark by which a database is recognised goes too.
            file.write(QByteArray(100, '\x5a'));
        } else if (damage == QLatin1String("cut")) {
            // The header survives the cut, yet the file is now shorter than the pages it declares.
            file.resize(file.size() / 3);
        }
    }
    if (damage == QLatin1String("foreign")) {
        // Removed first so that the new database is built from nothing under the copy's name, with
        // no page of the old one left in it.
        QFile::remove(copy);
        CopiaFile other(copy, CopiaFile::Modo::Nuovo);
        other.esegui("CREATE TABLE Spese (Id INTEGER PRIMARY KEY, Importo REAL)");
    }
    const QByteArray before = sha256Of(m_archive->path());

    QCOMPARE(int(kindOf([&] { CopiaSicurezza::verificaArchivio(copy); })), kind);
    const QString refusal = errorOf([&] { Ripristino::ripristina(m_archive->path(), copy, at(19)); });
    // The refusal has to name the copy's file, so that the user knows which of the two files is at
    // fault.
    QVERIFY2(refusal.contains(QFileInfo(copy).fileName()), qPrintable(refusal));
    // The words are about the copy: none of the advice for the archive in use.
    QVERIFY2(!refusal.contains(QStringLiteral("Non continuare a lavorarci")) && !refusal.contains(QStringLiteral("Lavora in Rete")),
             qPrintable(refusal));
    QCOMPARE(sha256Of(m_archive->path()), before);
    // No file under this name means that the restore stopped before it set the current archive
    // aside.
    QCOMPARE(QDir(m_archive->folder()).entryList({QStringLiteral("archivio-prima-*")}, QDir::Files), QStringList());
    // A changed copy no longer counts as verified.
    QVERIFY(!CopieCartella::verificata(copy));
}

// The helper keeps the archive locked until it receives a newline. The restore must come back with
// Busy instead of waiting, because here nothing releases the lock before the restore has returned.
void TestCopiaSicurezza::aRestoreWaitsForNoComputerAndRefusesWhileOneHoldsTheArchive()
{
    const QString copy = CopiaSicurezza::prendi(m_archive->path(), folder(), at(18)).file;
    QProcess holder;
    holder.start(writer, {QStringLiteral("hold"), m_archive->path()});
    bool held = false;
    // The loop also ends when the helper exits or stays silent for a minute; held is then still
    // false and the check below fails, so the test cannot hang.
    while (!held && holder.waitForReadyRead(60000))
        held = holder.readAllStandardOutput().contains("held");
    QVERIFY(held);

    try {
        Ripristino::ripristina(m_archive->path(), copy, at(19));
        // Reached only if the restore returned normally. QFAIL leaves the function at once, so the
        // checks after the catch run only when there was a refusal.
        QFAIL("a restore was made while another computer held the archive");
    } catch (const SqlError &e) {
        QCOMPARE(e.kind(), SqlError::Kind::Busy);
        QVERIFY2(e.message().contains(QStringLiteral("in uso da un altro computer")), qPrintable(e.message()));
    }
    QCOMPARE(QDir(m_archive->folder()).entryList({QStringLiteral("archivio-prima-*")}, QDir::Files), QStringList());
    // The newline lets the helper finish its write and exit; waiting for its end makes the count
    // below see the row.
    holder.write("\n");
    QVERIFY(holder.waitForFinished(60000));
    // The other computer's write is there: the copy, which lacks it, was not put in place.
    QCOMPARE(countIn(m_archive->path(), QStringLiteral("Clero where Nominativo = 'tenuto'")), 1);
}

// A program that merely has the archive open elsewhere holds no lock on it,
// yet a restore under it would leave it working on a replaced file: refused.
// This process's own opening does not count.
void TestCopiaSicurezza::aRestoreRefusesWhileAnotherProgramHasTheArchiveOpen()
{
    const QString copy = CopiaSicurezza::prendi(m_archive->path(), folder(), at(18)).file;
    ArchiveEngine own;
    own.open(m_archive->path(), Engine::Mode::ReadWrite);
    // The archive is open here through the engine, and still no others are reported: a program
    // must not be stopped by its own presence.
    QVERIFY(!PresenzaArchivio::altriPresenti(m_archive->path()));

    QProcess other;
    other.start(writer, {QStringLiteral("present"), m_archive->path()});
    bool open = false;
    while (!open && other.waitForReadyRead(60000))
        open = other.readAllStandardOutput().contains("open");
    QVERIFY(open);
    // The same question is asked three times: no before the helper opens the archive, yes while it
    // has it open, no again once it has exited.
    QVERIFY(PresenzaArchivio::altriPresenti(m_archive->path()));
    const QString refusal = errorOf([&] { Ripristino::ripristina(m_archive->path(), copy, at(19)); });
    QVERIFY2(refusal.contains(QStringLiteral("aperto in Pievario")), qPrintable(refusal));
    QCOMPARE(QDir(m_archive->folder()).entryList({QStringLiteral("archivio-prima-*")}, QDir::Files), QStringList());

    other.write("\n");
    QVERIFY(other.waitForFinished(60000));
    QVERIFY(!PresenzaArchivio::altriPresenti(m_archive->path()));
    own.close();
    // The same copy that was refused is now accepted. The path returned is that of the archive set
    // aside, so an empty one would mean that none was kept.
    QVERIFY(!Ripristino::ripristina(m_archive->path(), copy, at(20)).isEmpty());
}

// The missing subfolder plays a network share that is not mounted. It must not be created by the
// attempt: the copy would then land on the local disk while seeming to be on the share.
void TestCopiaSicurezza::aFolderOutOfReachLeavesNoCopy()
{
    const QString missing = QDir(folder()).filePath(QStringLiteral("non-montata"));
    const QString refusal = errorOf([&] { CopiaSicurezza::prendi(m_archive->path(), missing, at(18)); });
    QVERIFY2(refusal.contains(QStringLiteral("non esiste o non è raggiungibile")), qPrintable(refusal));
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
}

// Damage that arises during the copy itself must be caught by the check that follows, and the
// spoilt file must go.
void TestCopiaSicurezza::aCopyThatFailsItsCheckIsNotKept()
{
    fill(2000, 10);
    // Until it has passed its check a copy bears this suffix, so the callback can find the file by
    // a name worked out from at(18).
    const QString partial = QDir(folder()).filePath(QStringLiteral("archivio-20261218-091530.mdb.incompleta"));
    // The copy is spoilt once the last page is written, before it is checked.
    bool spoilt = false;
    const QString refusal = errorOf([&] {
        CopiaSicurezza::prendi(m_archive->path(), folder(), at(18), [&](int done, int total) {
            // The exchange returns the old value while setting the flag, so the file is spoilt
            // once even if the last step is reported more than once.
            if (done == total && !std::exchange(spoilt, true)) {
                QFile file(partial);
                if (file.open(QIODevice::ReadWrite) && file.seek(file.size() / 2))
                    file.write(QByteArray(16384, '\x00'));
            }
            return true;
        });
    });
    // The line break and dash at the end of the expected text require at least one reason to be
    // listed after the sentence.
    QVERIFY2(refusal.startsWith(QStringLiteral("La copia di sicurezza non ha superato la verifica e non è stata conservata:\n- ")),
             qPrintable(refusal));
    // An empty list rules out the unfinished file, a copy under its final name and a record of
    // verification alike.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
    QVERIFY(!CopieCartella::ultimaVerificata(folder(), origin()));
}

// The callback answers no at its very first call, since ++asked gives 1 and 1 < 1 is false. A
// count still at 1 afterwards shows that it was not asked again.
void TestCopiaSicurezza::aCancelledCopyLeavesNothing()
{
    fill(2000, 10);
    int asked = 0;
    try {
        CopiaSicurezza::prendi(m_archive->path(), folder(), at(18), [&](int, int) { return ++asked < 1; });
        // Reached only if prendi returned as though nothing had been cancelled.
        QFAIL("a cancelled copy was taken");
    } catch (const CopiaAnnullata &e) {
        QCOMPARE(e.message(), QStringLiteral("La copia di sicurezza è stata annullata: nessuna copia è stata fatta."));
    }
    QCOMPARE(asked, 1);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
}

// The test takes copies on days 11 to 15 and alters the one of day 13, so four remain verified.
// Keeping 2 leaves days 15 and 14; asking for 0 still leaves day 15; asking for 9 removes nothing.
// The lists run from newest to oldest, the order in which copieVerificate gives them.
void TestCopiaSicurezza::pruningKeepsTheNewestVerifiedAndNothingElseIsDeleted_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("two") << 2 << QStringList{QStringLiteral("archivio-20261215-091530.mdb"), QStringLiteral("archivio-20261214-091530.mdb")};
    QTest::newRow("none asked: the newest stays") << 0 << QStringList{QStringLiteral("archivio-20261215-091530.mdb")};
    QTest::newRow("more than there are") << 9
                                         << QStringList{QStringLiteral("archivio-20261215-091530.mdb"),
                                                        QStringLiteral("archivio-20261214-091530.mdb"),
                                                        QStringLiteral("archivio-20261212-091530.mdb"),
                                                        QStringLiteral("archivio-20261211-091530.mdb")};
}

// Besides the copies left, the test checks the list returned by pota: its length must be the four
// verified copies less those kept, so 2 removed when keeping 2, and 3 when asked for 0.
void TestCopiaSicurezza::pruningKeepsTheNewestVerifiedAndNothingElseIsDeleted()
{
    QFETCH(int, keep);
    QFETCH(QStringList, kept);
    const QDir dir(folder());
    for (int day : {11, 12, 13, 14, 15})
        CopiaSicurezza::prendi(m_archive->path(), folder(), at(day));
    // Files the program must never delete: a copy changed since it was
    // verified, a copy nobody verified, files of other names.
    {
        QFile changed(dir.filePath(QStringLiteral("archivio-20261213-091530.mdb")));
        QVERIFY(changed.open(QIODevice::ReadWrite));
        // A few bytes inside the file are enough: its record still stands beside it, but no longer
        // describes the content.
        changed.seek(5000);
        changed.write("cambiato");
    }
    const QStringList others = {QStringLiteral("archivio-20261213-091530.mdb"), QStringLiteral("archivio-20261201-000000.mdb"),
                                QStringLiteral("archivio-prima-del-ripristino-20261201-000000.mdb"), QStringLiteral("note.txt")};
    // Starts from the second name, because the first is the altered copy, already in the folder,
    // which this loop would otherwise overwrite.
    for (const QString &name : others.mid(1)) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("non mio");
    }
    // A record with a further suffix does not belong to the copy of 1 December, which must go on
    // counting as unverified.
    QFile::copy(dir.filePath(QStringLiteral("archivio-20261211-091530.mdb.verificata")),
                dir.filePath(QStringLiteral("archivio-20261201-000000.mdb.verificata.vecchia")));

    const QStringList removed = CopieCartella::pota(folder(), origin(), keep);

    QStringList verified;
    for (const CopieCartella::Verificata &copy : CopieCartella::copieVerificate(folder(), origin()))
        verified.append(QFileInfo(copy.file).fileName());
    QCOMPARE(verified, kept);
    QCOMPARE(removed.size(), 4 - kept.size());
    for (const QString &name : others)
        QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
    // A pruned copy takes its record along; a record left alone would speak of a file that no
    // longer exists.
    for (const QString &gone : removed) {
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(!QFileInfo::exists(CopiaSicurezza::nomeVerifica(gone)));
    }
    // Whatever number was asked for, the newest verified copy is still there, with its moment.
    QCOMPARE(CopieCartella::ultimaVerificata(folder(), origin()), std::optional<QDateTime>(at(15)));
}

namespace {

// A second archive beside the test's, under another name: a copy of the
// delivered one, as every archive of a parish starts.
QString secondArchive(const TestArchive &first, const QString &name)
{
    const QString path = QDir(first.folder()).filePath(name);
    // QFile::copy refuses to write over an existing file, so one of the same name has to go first.
    QFile::remove(path);
    // QFile::copy carries over the source's permissions, so the owner's right to write is set
    // explicitly. An empty path tells the caller that one of the two steps failed.
    return QFile::copy(TestArchive::deliveredPath(), path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)
               ? path
               : QString();
}

// Stamps begin with the year, so for copies of one archive the order by name is also the order in
// time. Without QDir::Hidden, names starting with a dot, such as .copie-in-corso, are left out.
QStringList namesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

} // namespace

// Two parishes' archives copied into one folder: each copy bears its
// archive's name, and pruning one archive's copies leaves the other's alone,
// even a copy of the other renamed as this one's.
void TestCopiaSicurezza::copiesOfTwoArchivesInOneFolderAreCountedAndPrunedApart()
{
    const QString bartolomeo = secondArchive(*m_archive, QStringLiteral("parrocchia-sanbartolomeo.mdb"));
    const QString rocco = secondArchive(*m_archive, QStringLiteral("parrocchia-sanrocco.mdb"));
    QVERIFY(!bartolomeo.isEmpty() && !rocco.isEmpty());
    for (int day : {11, 12, 13}) {
        // Both archives are copied on the same three days an hour apart, so day and number of
        // copies alone cannot tell them apart.
        CopiaSicurezza::prendi(bartolomeo, folder(), at(day));
        CopiaSicurezza::prendi(rocco, folder(), at(day, 10));
    }
    // A copy of archivio.mdb recorded by an earlier build, whose record names no archive.
    const QString earlier = CopiaSicurezza::prendi(m_archive->path(), folder(), at(14)).file;
    {
        QFile record(CopiaSicurezza::nomeVerifica(earlier));
        QVERIFY(record.open(QIODevice::ReadWrite));
        QList<QByteArray> lines = record.readAll().split('\n');
        // Dropping these two lines gives a record that says nothing of the archive it came from,
        // while the rest of it stays valid.
        lines.removeIf([](const QByteArray &line) { return line.startsWith("Archivio=") || line.startsWith("Identita="); });
        // Emptied before writing: the new text is shorter, and the end of the old one would
        // otherwise remain after it.
        record.resize(0);
        record.write(lines.join('\n'));
    }
    QCOMPARE(namesIn(folder(), QStringLiteral("parrocchia-sanbartolomeo-*.mdb")),
             (QStringList{QStringLiteral("parrocchia-sanbartolomeo-20261211-091530.mdb"),
                          QStringLiteral("parrocchia-sanbartolomeo-20261212-091530.mdb"),
                          QStringLiteral("parrocchia-sanbartolomeo-20261213-091530.mdb")}));
    // Another archive's copy given this one's name is still the other's.
    const QDir dir(folder());
    // The empty suffix copies the database and the second its record, so the renamed copy arrives
    // with a matching verification. Only its origin can give it away.
    for (const QString &suffix : {QString(), QStringLiteral(".verificata")})
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("parrocchia-sanrocco-20261213-101530.mdb") + suffix),
                            dir.filePath(QStringLiteral("parrocchia-sanbartolomeo-20261215-101530.mdb") + suffix)));

    const CopieCartella::Origine ofBartolomeo = CopieCartella::origineDi(bartolomeo);
    QVERIFY(!ofBartolomeo.identita.isEmpty());
    // Both archives start from the same delivered file, and still their identities must differ.
    QVERIFY(ofBartolomeo.identita != CopieCartella::origineDi(rocco).identita);
    // The renamed copy bears day 15. Judged by its name it would be the newest; the answer is day
    // 13, the last copy really taken from this archive.
    QCOMPARE(CopieCartella::ultimaVerificata(folder(), ofBartolomeo), std::optional<QDateTime>(at(13)));
    // Three copies count and two are kept, so only day 11 goes. Had the renamed one counted as a
    // fourth, day 12 would have gone as well.
    QCOMPARE(CopieCartella::pota(folder(), ofBartolomeo, 2),
             QStringList{dir.filePath(QStringLiteral("parrocchia-sanbartolomeo-20261211-091530.mdb"))});
    QCOMPARE(CopieCartella::copieVerificate(folder(), CopieCartella::origineDi(rocco)).size(), 3);
    // The copy whose record names no archive still counts for archivio.mdb, so records of that
    // form stay usable.
    QCOMPARE(CopieCartella::copieVerificate(folder(), origin()).size(), 1);
    // Three copies of sanrocco, two left of sanbartolomeo, the one of archivio.mdb and the renamed
    // one: pruning left all but day 11.
    QCOMPARE(namesIn(folder(), QStringLiteral("*.mdb")).size(), 3 + 2 + 1 + 1);
}

// A copy killed half-way leaves its file under the name no good copy bears:
// the next copy into the folder removes it, but not while another copy is
// being taken there, whose file it would be.
void TestCopiaSicurezza::aKilledCopysFileIsRemovedByTheNextCopyWhenNoOtherRuns()
{
    const QDir dir(folder());
    const auto leave = [&](const QString &name) {
        // SQLite keeps its rollback journal beside the database under this suffix, so a killed
        // copy may leave both files, and both have to be cleared away.
        for (const QString &file : QStringList{name, name + QStringLiteral("-journal")}) {
            QFile left(dir.filePath(file));
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("a metà");
        }
    };
    // The leftover comes from another archive than the one copied below: clearing is not limited
    // to the archive being copied.
    leave(QStringLiteral("parrocchia-sanrocco-20261217-091530.mdb.incompleta"));
    {
        // Another copy is running into the folder: its lock is held.
        const int fd =
            ::open(QFile::encodeName(dir.filePath(QStringLiteral(".copie-in-corso"))).constData(), O_RDWR | O_CREAT, 0666);
        QVERIFY(fd >= 0);
        // Zeroed on purpose: a start and length of 0 cover the whole file, and locks of this kind
        // require l_pid to be 0.
        struct flock shared = {};
        shared.l_type = F_RDLCK;
        shared.l_whence = SEEK_SET;
        // A lock of the open file description, not of the process: it conflicts with one requested
        // through another descriptor even within this process. An ordinary fcntl lock would not,
        // and the test could not play another copy by itself.
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &shared), 0);
        // The shared lock does not stop this copy from being taken; it only keeps it from clearing
        // away files that may be in use.
        CopiaSicurezza::prendi(m_archive->path(), folder(), at(18));
        ::close(fd);
    }
    // The leftover and its journal are both still there. The copy just taken adds nothing, having
    // moved to its final name.
    QCOMPARE(namesIn(folder(), QStringLiteral("*.incompleta*")).size(), 2);
    // Closing the descriptor released the lock, so this copy finds itself alone in the folder and
    // may clear it.
    CopiaSicurezza::prendi(m_archive->path(), folder(), at(19));
    QCOMPARE(namesIn(folder(), QStringLiteral("*.incompleta*")), QStringList());
    QCOMPARE(CopieCartella::copieVerificate(folder(), origin()).size(), 2);
}

// A copy whose pages are sound but that lacks rows of the archive (a copy cut
// at a table's end) is caught by the rows of each table at the copy's moment.
void TestCopiaSicurezza::aCopyShortOfRowsFailsItsCheck()
{
    fill(2000, 10);
    // Known beforehand from at(18), as the callback has to open the file while it is still
    // unfinished.
    const QString partial = QDir(folder()).filePath(QStringLiteral("archivio-20261218-091530.mdb.incompleta"));
    bool cut = false;
    const QString refusal = errorOf([&] {
        CopiaSicurezza::prendi(m_archive->path(), folder(), at(18), [&](int done, int total) {
            if (done == total && !std::exchange(cut, true)) {
                CopiaFile copy(partial, CopiaFile::Modo::Scrittura);
                // Deleting through SQL leaves a well-formed database, so a check of the pages
                // alone would pass. Of the 2000 persons the ten with Id above 1990 go, which gives
                // the 1.990 in the expected message.
                copy.esegui("DELETE FROM Fedeli WHERE Id > 1990");
            }
            return true;
        });
    });
    // Confirms that the callback reached the last step, so that the refusal is known to come from
    // the missing rows.
    QVERIFY(cut);
    QVERIFY2(refusal.contains(QStringLiteral("la tabella Fedeli ha 2.000 righe nell'archivio e 1.990 nella copia")),
             qPrintable(refusal));
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
}

// The second column is a piece of the warning to look for; an empty one means that no warning at
// all is expected.
void TestCopiaSicurezza::aCopyThatIsNoVerifiedCopyOfThisArchiveIsTold_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("told");

    QTest::newRow("verified, of this archive") << "own"
                                               << "";
    QTest::newRow("no record") << "unrecorded"
                               << "non ha la verifica di Pievario (manca il file archivio-20261218-091530.mdb.verificata)";
    QTest::newRow("changed since") << "changed"
                                   << "è cambiata dopo la verifica di Pievario";
    QTest::newRow("another archive's") << "other"
                                       << "è stata fatta da un altro archivio (";
}

// Before anything changes, "Ripristina" hears what the copy is, with the
// people in it and in the archive.
void TestCopiaSicurezza::aCopyThatIsNoVerifiedCopyOfThisArchiveIsTold()
{
    QFETCH(QString, copy);
    QFETCH(QString, told);
    fill(20, 0);
    QString chosen;
    // This archive is never filled, so its copy holds no persons, whereas the one being replaced
    // has 20.
    if (copy == QLatin1String("other")) {
        const QString other = secondArchive(*m_archive, QStringLiteral("parrocchia-sanrocco.mdb"));
        chosen = CopiaSicurezza::prendi(other, folder(), at(18)).file;
    } else {
        chosen = CopiaSicurezza::prendi(m_archive->path(), folder(), at(18)).file;
    }
    if (copy == QLatin1String("unrecorded"))
        QVERIFY(QFile::remove(CopiaSicurezza::nomeVerifica(chosen)));
    // Removing the persons both breaks the match with the record and brings the count in the
    // warning to 0.
    if (copy == QLatin1String("changed")) {
        CopiaFile file(chosen, CopiaFile::Modo::Scrittura);
        file.esegui("DELETE FROM Fedeli");
    }
    const QByteArray before = sha256Of(m_archive->path());
    const QString warning = Ripristino::avvertenza(m_archive->path(), chosen);
    // Composing the warning must only read: the user has not agreed to anything yet.
    QCOMPARE(sha256Of(m_archive->path()), before);
    if (told.isEmpty()) {
        QCOMPARE(warning, QString());
        return;
    }
    QVERIFY2(warning.startsWith(QStringLiteral("La copia ") + QDir::toNativeSeparators(chosen) + u' '), qPrintable(warning));
    QVERIFY2(warning.contains(told), qPrintable(warning));
    // Losing the record does not alter the copy, which keeps its 20 persons. The other two rows
    // that warn hold none: one was emptied, the other comes from the unfilled archive.
    const QString persons = copy == QLatin1String("unrecorded") ? QStringLiteral("20 persone") : QStringLiteral("0 persone");
    QVERIFY2(
        warning.endsWith(QStringLiteral(": la copia contiene %1, l'archivio attuale 20: ripristinare comunque?").arg(persons)),
        qPrintable(warning));
}

namespace {

// A process of the test's second computer, its lines read as they come.
bool waitForLine(QProcess &process, const QByteArray &line)
{
    // Output may arrive in pieces, so it is gathered: "op" followed by "en" is still recognised as
    // "open". The answer is false when the process ends or says nothing for a minute.
    QByteArray out;
    while (!out.contains(line) && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    return out.contains(line);
}

// Whether a process waits, in the kernel, for a lock on the file.
bool someoneWaitsOn(const QString &file)
{
    // The kernel lists locks by inode, not by name, so the file's inode number has to be found
    // first.
    struct stat st = {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // The colon before and the blank after belong to the pattern so that only the whole number
    // matches: inode 123 is sought as ":123 " and is not found in ":4123 " or ":1234 ".
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino)) + ' ';
    for (const QByteArray &line : locks.readAll().split('\n'))
        if (line.contains("->") && line.contains(inode))
            return true;
    return false;
}

} // namespace

// The restore holds the presence file alone from start to end: a program
// that starts meanwhile waits until it is over, then finds the copy.
void TestCopiaSicurezza::aProgramOpeningDuringARestoreWaitsForIt()
{
    const QString presence = PresenzaArchivio::file(m_archive->path());
    QProcess other;
    {
        // Takes the part of a running restore. The lock lasts as long as this object, so the end
        // of the block is what lets the other program go on.
        const PresenzaArchivio::Esclusiva restoring(m_archive->path());
        QCOMPARE(restoring.esito(), PresenzaArchivio::Esclusiva::Esito::Presa);
        other.start(writer, {QStringLiteral("present"), m_archive->path()});
        QVERIFY(other.waitForStarted());
        bool waiting = false;
        // Stops as soon as the wait is seen, and also if the helper exits or prints a line, either
        // of which would mean that it did not wait. The short read wait spaces out the looks at
        // /proc/locks and keeps the process state up to date.
        while (!waiting && other.state() == QProcess::Running && !other.canReadLine()) {
            waiting = someoneWaitsOn(presence);
            other.waitForReadyRead(10);
        }
        QVERIFY2(waiting, "the program opened the archive during the restore");
        QVERIFY(!other.readAllStandardOutput().contains("open"));
    }
    QVERIFY(waitForLine(other, "open"));
    QVERIFY(PresenzaArchivio::altriPresenti(m_archive->path()));
    const PresenzaArchivio::Esclusiva refused(m_archive->path());
    // In the opposite order the request does not wait: with a program already present it returns
    // at once and says why.
    QCOMPARE(refused.esito(), PresenzaArchivio::Esclusiva::Esito::AltriPresenti);
    other.write("\n");
    QVERIFY(other.waitForFinished(60000));
}

// Someone deleted the presence file while a program had the archive open: the
// program makes it again at its next store, and a restore is refused again.
void TestCopiaSicurezza::aDeletedPresenceFileIsMadeAgainAtTheNextStore()
{
    const QString copy = CopiaSicurezza::prendi(m_archive->path(), folder(), at(18)).file;
    QProcess other;
    other.start(writer, {QStringLiteral("present-store"), m_archive->path()});
    QVERIFY(waitForLine(other, "open"));
    QVERIFY(QFile::remove(PresenzaArchivio::file(m_archive->path())));
    // Without the file the open program cannot be seen, although it is still running; this is the
    // gap that the next store closes.
    QVERIFY(!PresenzaArchivio::altriPresenti(m_archive->path()));
    // The helper takes two newlines: this one makes it store, the last one makes it exit. Between
    // them its presence must be visible again.
    other.write("\n");
    QVERIFY(waitForLine(other, "stored"));
    QVERIFY(PresenzaArchivio::altriPresenti(m_archive->path()));
    const QString refusal = errorOf([&] { Ripristino::ripristina(m_archive->path(), copy, at(19)); });
    QVERIFY2(refusal.contains(QStringLiteral("aperto in Pievario")), qPrintable(refusal));
    other.write("\n");
    QVERIFY(other.waitForFinished(60000));
}

// Two users of one group share the archive's folder, each under the usual
// umask: the first one's presence is seen by the second, whose restore is
// refused while the first works. The test runs the two users as processes
// of their own, which only root may start.
void TestCopiaSicurezza::twoUsersOfOneGroupSeeEachOther()
{
    if (::geteuid() != 0)
        QSKIP("two users are started only by root: the test runs as another user");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv, which starts a process as another user, is not installed");
    // Plain numbers are used for the group and the users, so no account with these ids has to
    // exist on the machine.
    const QString group = QStringLiteral("--regid=64990");
    // The shell sets the umask and then replaces itself with the helper, so the QProcess talks to
    // the helper directly; $0 is the helper's path and $@ its arguments. Clearing the
    // supplementary groups leaves the shared group as the only one the process belongs to.
    const auto asUser = [&](int uid, const QStringList &args) {
        auto process = std::make_unique<QProcess>();
        process->start(setpriv, QStringList{QStringLiteral("--reuid=%1").arg(uid), group, QStringLiteral("--clear-groups"),
                                            QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                            QStringLiteral("umask 022; exec \"$0\" \"$@\""), writer}
                                    + args);
        return process;
    };
    // The shared folder: the group's, with the group's write permission.
    QTemporaryDir top(QStringLiteral("/tmp/pievario-gruppo-XXXXXX"));
    QVERIFY(top.isValid());
    const QString shared = QDir(top.path()).filePath(QStringLiteral("condivisa"));
    QVERIFY(QDir().mkdir(shared));
    // QTemporaryDir makes a folder that only its owner may enter; the two users must be able to
    // pass through it to reach the shared one.
    QCOMPARE(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    QCOMPARE(::chown(QFile::encodeName(shared).constData(), 0, 64990), 0);
    // The leading 2 sets the set-group-ID bit: files made in the folder take its group, whoever
    // creates them.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 02775), 0);
    const QString archive = QDir(shared).filePath(QStringLiteral("archivio.mdb"));
    QVERIFY(QFile::copy(m_archive->path(), archive));
    const QString copy = QDir(shared).filePath(QStringLiteral("copia.mdb"));
    QVERIFY(QFile::copy(m_archive->path(), copy));
    for (const QString &file : {archive, copy}) {
        // The files belong to the first user, so the second can write them only through the
        // group's permission.
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 64991, 64990), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0664), 0);
    }

    const auto first = asUser(64991, {QStringLiteral("present"), archive});
    QVERIFY2(waitForLine(*first, "open"), first->readAllStandardError().constData());
    struct stat presence = {};
    QCOMPARE(::stat(QFile::encodeName(PresenzaArchivio::file(archive)).constData(), &presence), 0);
    // The umask 022 takes the group's write permission from files as they are created, so the bit
    // is there only if the program sets it afterwards.
    QVERIFY2(presence.st_mode & S_IWGRP, "the presence file is not group-writable");

    const auto second = asUser(64992, {QStringLiteral("restore"), archive, copy});
    QVERIFY(second->waitForFinished(60000));
    const QString refusal = QString::fromLocal8Bit(second->readAllStandardError());
    // The exact output separates a refusal from a helper that failed to start or stopped for some
    // other cause.
    QCOMPARE(second->readAllStandardOutput(), QByteArray("refused\n"));
    QVERIFY2(refusal.contains(QStringLiteral("aperto in Pievario")), qPrintable(refusal));

    first->write("\n");
    QVERIFY(first->waitForFinished(60000));
    // Same user, same files: the only difference is that the first user's program has ended, so
    // the refusal came from its presence and not from missing permissions.
    const auto again = asUser(64992, {QStringLiteral("restore"), archive, copy});
    QVERIFY(again->waitForFinished(60000));
    QVERIFY2(again->readAllStandardOutput() == "restored\n", again->readAllStandardError().constData());
}

// No window is needed, so this main makes a QCoreApplication and the tests run without a display.
// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it.
QTEST_GUILESS_MAIN(TestCopiaSicurezza)
#include "tst_copiasicurezza.moc"
