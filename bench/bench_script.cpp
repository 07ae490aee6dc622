// An update script of many statements: splitting it on ';' in one pass, beside
// the piece-by-piece split through ContaCampi and EstraiCampo (on a part of it,
// since that one grows with the square of the length), then running all of it
// in one transaction.
//   bench_script [statements]

#include "ScriptRunner.h"
#include "SqliteEngine.h"
#include "TextHelpers.h"
#include "Timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

namespace {

QString script(int statements)
{
    QStringList lines;
    lines.reserve(statements);
    for (int i = 0; i < statements; ++i)
        lines.append(QStringLiteral("insert into Prova (Testo, Numero) values ('riga %1 dello script', %1)").arg(i));
    return lines.join(QStringLiteral(";\r\n")) + QStringLiteral(";\r\n");
}

// The split as it was: every piece found again from the start of the text.
QStringList piecewise(const QString &text)
{
    QStringList statements;
    const int count = ContaCampi(text, u';');
    for (int k = 1; k <= count; ++k) {
        const QString piece = EstraiCampo(text, k, u';');
        if (!piece.trimmed().isEmpty())
            statements.append(piece);
    }
    return statements;
}

// A small archive of one table, made for the run.
QString makeArchive(const QTemporaryDir &dir)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("prova.mdb"));
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "CREATE TABLE Prova (Id INTEGER PRIMARY KEY, Testo VARCHAR(100), Numero INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const QString text = script(count);

    QStringList statements;
    const double split = timed([&] { statements = scriptStatements(text); });
    std::printf("split of %d statements (%lld characters) in one pass   %9.1f ms\n", int(statements.size()),
                qint64(text.size()), split);

    const int part = std::min(count, 4000);
    const QString beginning = script(part);
    QStringList before;
    const double old = timed([&] { before = piecewise(beginning); });
    std::printf("split of the first %d, piece by piece                    %9.1f ms (%s)\n", part, old,
                before == scriptStatements(beginning) ? "same pieces" : "DIFFERENT PIECES");

    QTemporaryDir dir;
    SqliteEngine engine;
    engine.open(makeArchive(dir), Engine::Mode::ReadWrite);
    const double run = timed([&] { runScript(engine, QStringLiteral("SQLAggio.sql"), statements); });
    std::printf("run of the %d statements in one transaction              %9.1f ms\n", int(statements.size()), run);
    return 0;
}
