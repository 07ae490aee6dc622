// What a user reads when the archive refuses: an Italian explanation that names
// the archive and says what to do, then the engine's own text on a last line.

#include "Dataset.h"
#include "ErrorOf.h"
#include "EngineErrorText.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QtTest>

#include <sqlite3.h>

namespace {

// Provokes real failures on a throwaway archive and checks the Italian message a user would read.
// Each enumerator is one way to fail: a row carries it as an int, reportsRealFailures casts it
// back, and provoke brings it about and returns the path the message has to name. A second table
// skips the database and passes SQLite result codes with their texts straight to EngineErrorText,
// to cover kinds that are hard to cause. The last slot checks the message given when no archive is
// open.
enum Failure { TextFile, Damaged, ReadOnlyWrite, MissingTable, MissingColumn, DuplicateKey, DiskFull, Locked, MissingFile, Folder };

// Overwrites bytes in place: ReadWrite creates a missing file but does not empty an existing one,
// so everything outside the written range survives.
void writeFile(const QString &path, const QByteArray &bytes, qint64 at = 0)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(at));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestEngineErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void reportsRealFailures_data();
    void reportsRealFailures();
    void explainsEveryKind_data();
    void explainsEveryKind();
    void pointsToLavoraInReteWithoutAnArchive();

private:
    // Makes the failure happen on the test's archive; the file the message must name.
    QString provoke(Failure failure, QString &message);

    // Replaced before every test row by init, so an archive damaged or altered in one row does not
    // reach the next.
    std::unique_ptr<TestArchive> m_archive;
    // Used by the test without an open archive; provoke works on an engine of its own. Declared
    // after m_archive, it is destroyed before it.
    SqliteEngine m_engine;
};

// The engine closes first, so that no connection is still open on the old archive when it is
// replaced.
void TestEngineErrors::init()
{
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
}

// The message comes back through the parameter and the return value is the file it must mention,
// which for some failures is not the archive itself.
QString TestEngineErrors::provoke(Failure failure, QString &message)
{
    const QString archive = m_archive->path();
    SqliteEngine engine;
    // With no waiting time, the locked case fails at once instead of retrying until a timeout.
    engine.setBusyTimeout(0);
    // Called inside errorOf where opening itself must fail, and directly where opening must
    // succeed and a later statement is the one refused.
    auto open = [&](Engine::Mode mode = Engine::Mode::ReadWrite) { engine.open(archive, mode); };
    switch (failure) {
    // The sentence repeated 200 times gives about 8 KB, far more than SQLite's 100-byte header, so
    // the file is refused for its contents and not for being short.
    case TextFile: {
        const QString text = m_archive->folder() + QStringLiteral("/testo.mdb");
        writeFile(text, QByteArray("Non è un archivio, ma un file di testo.\n").repeated(200));
        message = errorOf([&] { engine.open(text, Engine::Mode::ReadWrite); });
        return text;
    }
    // SQLite's file header is 100 bytes long. Writing from offset 100 leaves it whole, so the file
    // still passes for a database and the failure is "malformed" and not "not a database".
    case Damaged:
        // The catalogue's page overwritten past the file header.
        writeFile(archive, QByteArray(2000, '\x5a'), 100);
        message = errorOf([&] { open(); });
        return archive;
    // Opening for reading succeeds; only the delete is refused. The star shows that the engine
    // takes the archive's dialect.
    case ReadOnlyWrite:
        open(Engine::Mode::ReadOnly);
        message = errorOf([&] { engine.execute(QStringLiteral("delete * from Comuni")); });
        return archive;
    // Dropping a table makes the archive look like one written by another version of the program.
    case MissingTable:
        open();
        engine.execute(QStringLiteral("drop table opzioni"));
        message = errorOf([&] { engine.query(QStringLiteral("select * from opzioni")); });
        return archive;
    case MissingColumn:
        open();
        message = errorOf([&] { engine.execute(QStringLiteral("update opzioni set Inesistente = 1")); });
        return archive;
    // The first insert has to succeed, so number 1 must be free in the archive's Clero table; the
    // second then repeats the key.
    case DuplicateKey:
        open();
        engine.execute(QStringLiteral("insert into Clero (Id, Nominativo) values (1, 'Don Primo')"));
        message = errorOf([&] { engine.execute(QStringLiteral("insert into Clero (Id, Nominativo) values (1, 'Don Altro')")); });
        return archive;
    // The file may not grow past its present number of pages. A text of 100,000 characters exceeds
    // SQLite's largest page of 65,536 bytes, so it needs new pages and the insert fails as on a
    // full disk.
    case DiskFull: {
        open();
        auto pages = engine.query(QStringLiteral("PRAGMA page_count"));
        pages->next();
        engine.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages->integer(0)));
        message = errorOf([&] { engine.execute(QStringLiteral("insert into Clero (Nominativo) values (?)"), {QString(100000, u'x')}); });
        return archive;
    }
    // A second connection stands in for another computer. Its exclusive transaction stays open
    // until the end of this block, after the message has been taken, and opening alone is enough
    // to meet the lock.
    case Locked: {
        SqliteEngine other;
        other.open(archive, Engine::Mode::ReadWrite);
        other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        other.execute(QStringLiteral("update opzioni set TabIniziale = 1"));
        message = errorOf([&] { open(); });
        return archive;
    }
    // Opening for writing must not create the file: an empty new archive would hide a mistyped
    // path.
    case MissingFile: {
        const QString missing = m_archive->folder() + QStringLiteral("/manca.mdb");
        message = errorOf([&] { engine.open(missing, Engine::Mode::ReadWrite); });
        return missing;
    }
    case Folder:
        message = errorOf([&] { engine.open(m_archive->folder(), Engine::Mode::ReadWrite); });
        return m_archive->folder();
    }
    // Every enumerator returns from its own case; this line only gives the function a value on the
    // remaining path.
    return QString();
}

// An empty detail means that a message of a single line is expected, as for a missing file and a
// folder.
void TestEngineErrors::reportsRealFailures_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("detail");

    QTest::newRow("not an archive") << int(TextFile) << "non è un archivio di Pievario" << "file is not a database";
    QTest::newRow("damaged") << int(Damaged) << "è danneggiato" << "malformed";
    QTest::newRow("read-only") << int(ReadOnlyWrite) << "si può solo leggere" << "readonly";
    QTest::newRow("table of another version") << int(MissingTable) << "un'altra versione del programma: manca la tabella opzioni"
                                              << "no such table: opzioni";
    QTest::newRow("column of another version") << int(MissingColumn) << "manca la colonna Inesistente" << "no such column";
    QTest::newRow("duplicate key") << int(DuplicateKey) << "deve essere unico" << "UNIQUE constraint failed";
    QTest::newRow("disk full") << int(DiskFull) << "è pieno" << "full";
    QTest::newRow("locked by another computer") << int(Locked) << "in uso da un altro computer" << "locked";
    QTest::newRow("missing file") << int(MissingFile) << "non esiste" << QString();
    QTest::newRow("a folder") << int(Folder) << "è una cartella" << QString();
}

void TestEngineErrors::reportsRealFailures()
{
    QFETCH(int, failure);
    QFETCH(QString, explanation);
    QFETCH(QString, detail);
    QString message;
    const QString file = provoke(Failure(failure), message);
    const QStringList lines = message.split(u'\n');
    // The explanation and the quoted path must both be on the first line; the path is matched with
    // its « » marks, so a bare mention does not count.
    QVERIFY2(lines.first().contains(explanation) && lines.first().contains(QStringLiteral("«%1»").arg(file)), qPrintable(message));
    if (detail.isEmpty()) {
        QCOMPARE(lines.size(), 1);
    } else {
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.last().startsWith(QStringLiteral("Dettaglio tecnico: ")) && lines.last().contains(detail), qPrintable(message));
    }
}

// Each row pairs a result code with the text SQLite gives for it, then the kind and a piece of the
// Italian explanation expected from the two.
void TestEngineErrors::explainsEveryKind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<SqlError::Kind>("kind");
    QTest::addColumn<QString>("explanation");

    using K = SqlError::Kind;
    QTest::newRow("not a database") << SQLITE_NOTADB << "file is not a database" << K::NotAnArchive << "non è un archivio";
    QTest::newRow("corrupt") << SQLITE_CORRUPT << "database disk image is malformed" << K::Damaged << "danneggiato";
    // An extended code carries the primary one in its low byte, so a more specific code must still
    // be recognised as damage.
    QTest::newRow("corrupt index") << SQLITE_CORRUPT_INDEX << "database disk image is malformed" << K::Damaged << "danneggiato";
    QTest::newRow("read-only") << SQLITE_READONLY << "attempt to write a readonly database" << K::ReadOnly << "solo leggere";
    // The engine's text equals that of the row above; only the extended code tells that the folder
    // and not the file is read-only.
    QTest::newRow("read-only folder") << SQLITE_READONLY_DIRECTORY << "attempt to write a readonly database" << K::ReadOnly
                                      << "sua cartella";
    QTest::newRow("cannot open") << SQLITE_CANTOPEN << "unable to open database file" << K::CannotOpen << "scrivibile";
    QTest::newRow("cannot open a folder") << SQLITE_CANTOPEN_ISDIR << "unable to open database file" << K::CannotOpen
                                          << "è una cartella";
    QTest::newRow("busy") << SQLITE_BUSY << "database is locked" << K::Busy << "altro computer";
    QTest::newRow("busy snapshot") << SQLITE_BUSY_SNAPSHOT << "database is locked" << K::Busy << "Riprovare";
    QTest::newRow("locked") << SQLITE_LOCKED << "database table is locked" << K::Busy << "altro computer";
    QTest::newRow("full") << SQLITE_FULL << "database or disk is full" << K::DiskFull << "Liberare spazio";
    QTest::newRow("write error") << SQLITE_IOERR_WRITE << "disk I/O error" << K::DiskError << "collegamento";
    QTest::newRow("read error") << SQLITE_IOERR_SHORT_READ << "disk I/O error" << K::DiskError << "lettura";
    // SQLITE_ERROR is a general code, so the text has to decide. "no such table" means an archive
    // of another version, while the syntax row with the same code is a fault in the statement. The
    // table's name is taken from the text into the explanation.
    QTest::newRow("no such table") << SQLITE_ERROR << "no such table: Calendario" << K::OtherVersion << "manca la tabella Calendario";
    // SQLite words a missing column in more than one way. This form names the table as well, and
    // both names must reach the message.
    QTest::newRow("no column named") << SQLITE_ERROR << "table Fedeli has no column named Soprannome" << K::OtherVersion
                                     << "nella tabella Fedeli manca la colonna Soprannome";
    QTest::newRow("not null") << SQLITE_CONSTRAINT_NOTNULL << "NOT NULL constraint failed: Fedeli.Cognome" << K::Refused
                              << "manca un valore obbligatorio";
    QTest::newRow("foreign key") << SQLITE_CONSTRAINT_FOREIGNKEY << "FOREIGN KEY constraint failed" << K::Refused
                                 << "rimanda a un record";
    QTest::newRow("check") << SQLITE_CONSTRAINT_CHECK << "CHECK constraint failed: x" << K::Refused << "non è ammesso";
    QTest::newRow("syntax") << SQLITE_ERROR << "near \"selct\": syntax error" << K::Statement << "Correggere l'istruzione";
    // A code with no explanation of its own falls to the general advice and the kind Other.
    QTest::newRow("anything else") << SQLITE_NOMEM << "out of memory" << K::Other << "rivolgersi al tecnico";
}

void TestEngineErrors::explainsEveryKind()
{
    QFETCH(int, code);
    QFETCH(QString, engineText);
    QFETCH(SqlError::Kind, kind);
    QFETCH(QString, explanation);
    const QString archive = QStringLiteral("/srv/parrocchia/archivio.mdb");
    const SqlError e = EngineErrorText::error(code, engineText, archive);
    QCOMPARE(e.kind(), kind);
    // The full extended code is kept, not reduced to its primary code.
    QCOMPARE(e.code(), code);
    const QStringList lines = e.message().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(explanation) && lines[0].contains(QStringLiteral("«/srv/parrocchia/archivio.mdb»")), qPrintable(lines[0]));
    // The engine's English text belongs to the second line only and must not leak into the
    // explanation.
    QVERIFY2(!lines[0].contains(engineText), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Dettaglio tecnico: ") + engineText);
}

// init has closed the engine, so the dataset starts without a connection. Opening it and moving to
// its first row must both give the same advice.
void TestEngineErrors::pointsToLavoraInReteWithoutAnArchive()
{
    const QString expected =
        QStringLiteral("Nessun archivio aperto: scegliere l'archivio con «Lavora in Rete» nella finestra principale.");
    Dataset options(&m_engine);
    options.setSql(QStringLiteral("select * from opzioni"));
    QCOMPARE(errorOf([&] { options.open(); }), expected);
    QCOMPARE(errorOf([&] { options.first(); }), expected);

    // The connection closed under an edit: the post says the same.
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
    options.open();
    options.edit();
    // The change exists only in the dataset when the connection goes away, so post is the first
    // call to notice.
    options.fieldByName(QStringLiteral("TabIniziale"))->setAsInteger(2);
    m_engine.close();
    QCOMPARE(errorOf([&] { options.post(); }), expected);
    // A failed post leaves the dataset in edit, so the user's change is not dropped and can be
    // posted again.
    QCOMPARE(options.state(), Dataset::State::Edit);
}

QTEST_GUILESS_MAIN(TestEngineErrors)
#include "tst_engineerrors.moc"
