// The archive on a PostgreSQL server beside the file, in the same run: opening
// the faithful list (TableCercaFedeli) over many persons and storing one
// changed row (SalvaRecord), on the file, on a server of its own through a Unix
// socket and through TCP on 127.0.0.1 (with a password, as an office would).
// The server writes to disk as delivered (fsync on).
//   build/bench/bench_server [persons]

#include "Dataset.h"
#include "FaithfulArchive.h"
#include "Field.h"
#include "PgServer.h"
#include "PostgresCopy.h"
#include "RecordHelpers.h"
#include "Tform_DB.h"
#include "Timing.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Both are medians in milliseconds, so one slow run, such as a first one with cold caches, does
// not move them.
struct Figures
{
    double list = 0;
    double store = 0;
};

// The archive is a file's path or a server's URI: the same steps run on either, so the figures
// main prints can be compared.
Figures measure(const QString &archive)
{
    Tform_DB module(QStringLiteral("BENCH"));
    module.Connessione.open(archive, Engine::Mode::ReadWrite);
    Dataset *cerca = module.TableCercaFedeli;
    std::vector<double> opens;
    for (int k = 0; k < 5; ++k) {
        // Only the opening is timed; the close stays outside, and lets the next turn open the list
        // anew.
        opens.push_back(timed([&] { cerca->open(); }));
        cerca->close();
    }
    Dataset person(&module.Connessione);
    person.setSql(QStringLiteral("select * from Fedeli where Id = 500"));
    person.open();
    person.edit();
    std::vector<double> stores;
    for (int k = 0; k < 21; ++k) {
        // The note changes at every turn, from "nota 0" to "nota 20", so SalvaRecord has a changed
        // field to write each time.
        person.fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("nota %1").arg(k));
        stores.push_back(timed([&] {
            if (!SalvaRecord(&person, QStringLiteral("Id")))
                std::printf("store refused\n");
        }));
    }
    return {median(opens), median(stores)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString file = makeFaithfulArchive(dir, persons);

    PgServer server(PgServer::Listen::SocketAndTcp, PgServer::Durability::AsDelivered);
    if (!server.isValid()) {
        std::printf("the server did not start: %s\n", qPrintable(server.error()));
        return 1;
    }
    const QString socket = server.createDatabase(QStringLiteral("archivio"));
    const double copy = timed([&] { PostgresCopy::copy(file, socket); });
    // The role comes after the copy because ON ALL TABLES grants rights only on the tables that
    // exist at that moment; granted earlier, ufficio could not read the copied ones.
    server.run(QStringLiteral("CREATE ROLE ufficio LOGIN PASSWORD 'bench'; GRANT ALL ON ALL TABLES IN SCHEMA public TO ufficio; "
                              "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO ufficio"),
               QStringLiteral("archivio"));
    QFile passwords(dir.filePath(QStringLiteral("pgpass")));
    if (passwords.open(QIODevice::WriteOnly))
        passwords.write(QStringLiteral("127.0.0.1:%1:archivio:ufficio:bench\n").arg(server.port()).toUtf8());
    passwords.close();
    // The PostgreSQL client ignores a password file that the group or others can read, so the
    // rights are narrowed before the first TCP connection.
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", QFile::encodeName(passwords.fileName()));

    std::printf("%d persons; copied to the server in %.0f ms\n", persons, copy);
    std::printf("%-28s %12s %12s\n", "", "list (ms)", "store (ms)");
    // The file goes first because its list time divides the servers' times: 60 ms against 40 ms
    // prints as 1.50x.
    const Figures onFile = measure(file);
    std::printf("%-28s %12.1f %12.2f\n", "file", onFile.list, onFile.store);
    const struct
    {
        const char *name;
        QString uri;
    } servers[] = {
        {"server, Unix socket", socket},
        {"server, TCP 127.0.0.1", server.tcpUri(QStringLiteral("archivio"), QStringLiteral("ufficio"))},
    };
    for (const auto &s : servers) {
        const Figures f = measure(s.uri);
        std::printf("%-28s %12.1f %12.2f   list %.2fx the file's\n", s.name, f.list, f.store, f.list / onFile.list);
    }
    return 0;
}
