// The dataset on a large archive: opening the two largest standing queries, a
// filter change, a sort, a locate and a store, each beside the raw cost of
// stepping through the same rows with the sqlite3 API alone.

#include "FaithfulArchive.h"
#include "ProcessMemory.h"
#include "Dataset.h"
#include "JetDialect.h"
#include "LocalFileSystem.h"
#include "RecordHelpers.h"
#include "SqliteEngine.h"
#include "Tform_DB.h"
#include "Timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

namespace {

double residentMegabytes()
{
    return processMegabytes("VmRSS");
}

// Steps through the rows of a text with the sqlite3 API alone, reading each value.
double rawRead(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    SqliteEngine::registerFunctions(db);
    // Read as the engine reads it: through a memory map where it maps the archive.
    if (onLocalFileSystem(path))
        sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    const QByteArray text = JetDialect::toSqlite(sql).toUtf8();
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
    qint64 checksum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                checksum += sqlite3_column_bytes(stmt, c);
            else
                checksum += sqlite3_column_int64(stmt, c);
        }
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return checksum >= 0 ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = makeFaithfulArchive(dir, persons);

    Tform_DB module(QStringLiteral("BENCH"));
    module.Connessione.open(path, Engine::Mode::ReadWrite);
    Dataset *cerca = module.TableCercaFedeli;
    Dataset *coniugi = module.TableConiugi;

    const double rawCerca = rawRead(path, cerca->sql());
    const double openCerca = timed([&] { cerca->open(); });
    std::printf("TableCercaFedeli open      %8.1f ms   raw read %8.1f ms   ratio %.2f\n", openCerca, rawCerca, openCerca / rawCerca);

    const double rawConiugi = rawRead(path, coniugi->sql());
    const double before = residentMegabytes();
    const double openConiugi = timed([&] { coniugi->open(); });
    const double memory = residentMegabytes() - before;
    std::printf("TableConiugi open          %8.1f ms   raw read %8.1f ms   ratio %.2f   resident +%.0f MB\n", openConiugi,
                rawConiugi, openConiugi / rawConiugi, memory);

    for (Dataset *d : {cerca, coniugi}) {
        const double filter = timed([&] { d->setFilter(QStringLiteral("Cognome like 'ROS*'")); });
        const int shown = d->recordCount();
        const double again = timed([&] { d->setFilter(QStringLiteral("Cognome like 'BIA*'")); });
        const double clear = timed([&] { d->setFilter(QString()); });
        std::printf("%-26s filter %6.1f ms (%d rows), another %6.1f ms, cleared %6.1f ms\n", qPrintable(d->objectName()), filter,
                    shown, again, clear);
    }
    std::printf("TableConiugi sort by Nome  %8.1f ms\n", timed([&] { coniugi->setSort(QStringLiteral("Nome ASC")); }));
    std::printf("TableConiugi sort Cognome DESC, Nome %8.1f ms\n",
                timed([&] { coniugi->setSort(QStringLiteral("Cognome DESC, Nome ASC")); }));
    bool found = false;
    const double locate = timed([&] { found = coniugi->locate(QStringLiteral("Id"), persons - 1); });
    std::printf("TableConiugi locate by Id  %8.3f ms (%s)\n", locate, found ? "found" : "not found");
    coniugi->edit();
    coniugi->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("visto"));
    const double store = timed([&] {
        coniugi->updateRecord();
        coniugi->post();
    });
    std::printf("TableConiugi post of one changed row %8.3f ms\n", store);
    // SalvaRecord also leaves the row in edit state again; it posts nothing more
    // when nothing else changed.
    coniugi->edit();
    coniugi->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("rivisto"));
    std::printf("SalvaRecord of one changed row %8.3f ms\n", timed([&] { SalvaRecord(coniugi, QStringLiteral("Id")); }));
    return 0;
}
