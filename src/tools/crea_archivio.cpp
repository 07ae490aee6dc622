// Build-time tool: creates a new archive from the schema scripts.
//   pievario-crea-archivio OUTPUT SCRIPT...
// The output is written beside under a temporary name and moved into place only
// when every script ran, so a failed build never leaves a half-made archive.

#include "SqliteEngine.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <sqlite3.h>

namespace {

bool runScript(sqlite3 *db, const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pievario-crea-archivio: impossibile leggere %s\n", path);
        return false;
    }
    char *error = nullptr;
    if (sqlite3_exec(db, file.readAll().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "pievario-crea-archivio: %s: %s\n", path, error);
        sqlite3_free(error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: pievario-crea-archivio ARCHIVIO SCRIPT...\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString temporary = output + QStringLiteral(".nuovo");
    QFile::remove(temporary);

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "pievario-crea-archivio: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    SqliteEngine::registerFunctions(db);
    bool ok = sqlite3_exec(db, "PRAGMA page_size = 4096; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 2; ok && i < argc; ++i)
        ok = runScript(db, argv[i]);
    ok = ok && sqlite3_exec(db, "COMMIT; VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);

    if (!ok || (QFile::exists(output) && !QFile::remove(output)) || !QFile::rename(temporary, output)) {
        QFile::remove(temporary);
        std::fprintf(stderr, "pievario-crea-archivio: archivio non creato\n");
        return 1;
    }
    return 0;
}
