// A second computer, for the tests that share one archive between processes.
//   pievario-test-writer store ARCHIVE NAME COUNT
//       stores COUNT rows of Clero named NAME-1 .. NAME-COUNT through a dataset,
//       one post each, and prints "stored S refused R"; every refusal's
//       message goes to standard error.
//   pievario-test-writer open ARCHIVE TIMES
//       opens the archive TIMES times, reading it each time, and prints
//       "opened O refused R".
//   pievario-test-writer present ARCHIVE
//       opens the archive as the programs do, reads it once, prints "open",
//       and closes it when a line arrives on standard input.
//   pievario-test-writer present-store ARCHIVE
//       as present, then at a line on standard input stores one row of Clero
//       and prints "stored", and closes the archive at the next line.
//   pievario-test-writer restore ARCHIVE COPY
//       puts the copy back in the archive's place and prints "restored", or
//       prints "refused" and the refusal on standard error.
//   pievario-test-writer read ARCHIVE
//       opens the archive only for reading, as Stampa does, and prints
//       "faithful N", or the refusal on standard error.
//   pievario-test-writer hold ARCHIVE
//       holds the archive in a write that excludes every reader, prints "held",
//       and ends the write when a line arrives on standard input.

#include "ArchiveEngine.h"
#include "Dataset.h"
#include "Ripristino.h"
#include "SqlError.h"
#include "SqliteEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int store(SqliteEngine &engine, const QString &name, int count)
{
    Dataset clergy(&engine);
    clergy.setSql(QStringLiteral("select * from Clero where Id = 0"));
    clergy.open();
    int stored = 0, refused = 0;
    for (int i = 1; i <= count; ++i) {
        try {
            clergy.append();
            clergy.fieldByName(QStringLiteral("Nominativo"))->setAsString(QStringLiteral("%1-%2").arg(name).arg(i));
            clergy.post();
            ++stored;
        } catch (const SqlError &e) {
            ++refused;
            clergy.cancel();
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        }
    }
    std::printf("stored %d refused %d\n", stored, refused);
    return 0;
}

int openAgainAndAgain(const QString &archive, int times)
{
    int opened = 0, refused = 0;
    for (int i = 0; i < times; ++i) {
        try {
            SqliteEngine engine;
            engine.open(archive, Engine::Mode::ReadWrite);
            engine.query(QStringLiteral("select count(*) from Clero"))->next();
            ++opened;
        } catch (const SqlError &e) {
            ++refused;
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        }
    }
    std::printf("opened %d refused %d\n", opened, refused);
    return 0;
}

int present(const QString &archive)
{
    ArchiveEngine engine;
    engine.open(archive, Engine::Mode::ReadWrite);
    engine.query(QStringLiteral("select count(*) from Clero"))->next();
    std::printf("open\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

int presentAndStore(const QString &archive)
{
    ArchiveEngine engine;
    engine.open(archive, Engine::Mode::ReadWrite);
    std::printf("open\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    engine.execute(QStringLiteral("insert into Clero (Nominativo) values ('presente')"));
    std::printf("stored\n");
    std::fflush(stdout);
    std::getline(std::cin, line);
    return 0;
}

int restore(const QString &archive, const QString &copy)
{
    try {
        Ripristino::ripristina(archive, copy, QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
        std::printf("restored\n");
    } catch (const SqlError &e) {
        std::printf("refused\n");
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
    }
    return 0;
}

int read(const QString &archive)
{
    ArchiveEngine engine;
    engine.open(archive, Engine::Mode::ReadOnly);
    auto rows = engine.query(QStringLiteral("select count(*) from Fedeli"));
    std::printf("faithful %lld\n", rows->next() ? static_cast<long long>(rows->integer(0)) : -1LL);
    return 0;
}

int hold(SqliteEngine &engine)
{
    engine.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    engine.execute(QStringLiteral("insert into Clero (Nominativo) values ('tenuto')"));
    std::printf("held\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    engine.execute(QStringLiteral("COMMIT"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    if (args[1] == QLatin1String("open") && args.size() == 4)
        return openAgainAndAgain(args[2], args[3].toInt());
    try {
        if (args[1] == QLatin1String("present"))
            return present(args[2]);
        if (args[1] == QLatin1String("present-store"))
            return presentAndStore(args[2]);
        if (args[1] == QLatin1String("restore") && args.size() == 4)
            return restore(args[2], args[3]);
        if (args[1] == QLatin1String("read"))
            return read(args[2]);
        SqliteEngine engine;
        engine.open(args[2], Engine::Mode::ReadWrite);
        if (args[1] == QLatin1String("store") && args.size() == 5)
            return store(engine, args[3], args[4].toInt());
        if (args[1] == QLatin1String("hold"))
            return hold(engine);
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 2;
}
