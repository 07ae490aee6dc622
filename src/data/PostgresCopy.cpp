/*
 * Copies an SQLite archive into an empty PostgreSQL database. The file is opened read-only and
 * checked first, then the server; after that the schema, the rows and the counters are written in
 * a single transaction. The tables are described once from the file, and that list drives every
 * later step, so names and column order agree between reading and writing. Schema and rows go
 * through executeNative, in the server's own SQL, while the final counts use the engines' common
 * query.
 */
#include "PostgresCopy.h"

#include "ArchiveUpgrade.h"
#include "EngineErrorText.h"
#include "JetDialect.h"
#include "PercorsoFile.h"
#include "PostgresEngine.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "Transaction.h"

#include <QStringList>

namespace PostgresCopy {

namespace {

// The server's limit of values in one statement, with room to spare.
constexpr int valuesPerStatement = 30000;
// The limit for narrow tables, which the limit of values alone would allow far more rows.
constexpr int rowsPerStatement = 1000;

// Lower case because the server folds unquoted names that way: quoted or not, the name reaches the
// same table. The file's spelling survives in pievario_nomi.
QString quoted(const QString &name)
{
    return u'"' + name.toLower().replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A table as the file spells it, its columns in the order they were defined; 'counter' is empty
// when the table has no counter key.
struct Table
{
    QString name;
    QStringList columns;
    QString counter;
};

// SQLite's own tables, such as sqlite_sequence, are left out: the server has no use for them.
QVector<Table> fileTables(SqliteEngine &file)
{
    QVector<Table> tables;
    auto names = file.query(
        QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by rowid"));
    while (names->next())
        tables.append({names->text(0), {}, {}});
    for (Table &t : tables) {
        auto columns = file.query(QStringLiteral("select name from pragma_table_info(?) order by cid"), {t.name});
        while (columns->next())
            t.columns.append(columns->text(0));
        t.counter = file.counterKey(t.name);
    }
    return tables;
}

void requireEmpty(PostgresEngine &server, const QString &uri)
{
    // pg_class holds indexes, sequences and views besides tables, so any of these in the current
    // schema also makes the database count as not empty.
    auto tables =
        server.query(QStringLiteral("select count(*) from pg_class where relnamespace = current_schema()::regnamespace"));
    if (tables->next() && tables->integer(0) > 0)
        throw SqlError(QStringLiteral("Il database del server «%1» non è vuoto: l'archivio si copia solo in un database nuovo, "
                                      "creato apposta. Non è stato cambiato nulla.")
                           .arg(PercorsoFile::shownName(uri)));
}

// The collations of the text columns: equal and ordered as on the file (case
// ignored, accents significant, Italian order), and the deterministic one
// under which like ignores case.
void createSchema(SqliteEngine &file, PostgresEngine &server, const QVector<Table> &tables)
{
    // The collations come before the tables, whose text columns name them. Level 2 compares
    // letters and accents but not case; deterministic = false is what lets "Rossi" and "ROSSI" be
    // equal, since otherwise the server would tell them apart by their bytes.
    server.executeNative(
        QStringLiteral("CREATE COLLATION italiano (provider = icu, locale = 'it-u-ks-level2', deterministic = false)"));
    server.executeNative(QStringLiteral("CREATE COLLATION italiano_like (provider = icu, locale = 'it')"));
    // The comparison gives 0 for a table and 1 for an index, so each index is created after the
    // table it needs. Indexes SQLite makes by itself have no sql text and are skipped.
    auto ddl = file.query(QStringLiteral("select sql from sqlite_master where sql is not null and name not like 'sqlite%' "
                                         "order by type = 'index', rowid"));
    while (ddl->next())
        server.executeNative(JetDialect::schemaToPostgres(ddl->text(0)));
    server.executeNative(
        QStringLiteral("CREATE TABLE pievario_nomi (tabella text, colonna text, nome text, PRIMARY KEY (tabella, colonna))"));
    // An empty 'colonna' marks the spelling of the table itself: ('messe', '', 'Messe') beside
    // ('messe', 'offerente_id', 'Offerente_id'). The engine's loadCatalogue looks names up in this
    // form.
    for (const Table &t : tables) {
        server.executeNative(QStringLiteral("INSERT INTO pievario_nomi VALUES ($1, '', $2)"), {t.name.toLower(), t.name});
        for (const QString &c : t.columns)
            server.executeNative(QStringLiteral("INSERT INTO pievario_nomi VALUES ($1, $2, $3)"),
                                 {t.name.toLower(), c.toLower(), c});
    }
}

// Inserts 'rows' rows in one statement. 'values' must hold them one after the other, each with a
// value per column in the order of t.columns.
void flush(PostgresEngine &server, const Table &t, int rows, const QVariantList &values)
{
    // The last call of copyRows may have nothing left, and an INSERT without tuples is a syntax
    // error.
    if (rows == 0)
        return;
    QStringList columns, tuples;
    for (const QString &c : t.columns)
        columns.append(quoted(c));
    int n = 0;
    // The marks are numbered on through all the rows: two rows of three columns give
    // ($1,$2,$3),($4,$5,$6).
    for (int r = 0; r < rows; ++r) {
        QStringList marks;
        for (int c = 0; c < t.columns.size(); ++c)
            marks.append(u'$' + QString::number(++n));
        tuples.append(u'(' + marks.join(u',') + u')');
    }
    server.executeNative(
        QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(quoted(t.name), columns.join(u','), tuples.join(u',')), values);
}

void copyRows(SqliteEngine &file, PostgresEngine &server, const Table &t)
{
    QStringList columns;
    for (const QString &c : t.columns)
        columns.append(u'[' + c + u']');
    auto rows = file.query(QStringLiteral("select %1 from [%2]").arg(columns.join(u','), t.name));
    // A table of 40 columns gets 30000 / 40 = 750 rows per statement; one of 3 columns could take
    // 10000 and is held to 1000. The inner max avoids a division by zero, the outer one keeps at
    // least one row.
    const int perStatement =
        std::max(1, std::min(rowsPerStatement, valuesPerStatement / int(std::max<qsizetype>(1, t.columns.size()))));
    QVariantList values;
    int pending = 0;
    while (rows->next()) {
        for (int c = 0; c < t.columns.size(); ++c)
            values.append(rows->value(c));
        if (++pending == perStatement) {
            flush(server, t, pending, values);
            values.clear();
            pending = 0;
        }
    }
    // Sends the remainder: with 2500 rows and 1000 per statement, the last 500.
    flush(server, t, pending, values);
}

// The next counter follows the highest key copied, or the highest the file
// ever gave, if a row was deleted after it: a counter is never given twice.
void setCounter(SqliteEngine &file, PostgresEngine &server, const Table &t)
{
    // Stays 0 when sqlite_sequence has no row for the table, so that the highest key copied
    // decides.
    qint64 highest = 0;
    auto used = file.query(QStringLiteral("select seq from sqlite_sequence where name = ?"), {t.name});
    if (used->next())
        highest = used->integer(0);
    // With false as its last argument, setval makes the given number the next one handed out.
    // Highest key 12 and highest ever given 15 make the next 16; an empty table that never gave a
    // key starts from 1.
    server.executeNative(
        QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), greatest((SELECT coalesce(max(%1), 0) FROM %2), "
                       "$3::bigint) + 1, false)")
            .arg(quoted(t.counter), quoted(t.name)),
        {t.name.toLower(), t.counter.toLower(), highest});
}

// On the server this runs inside the copy's open transaction, so it sees rows not yet committed.
qint64 count(Engine &engine, const QString &table)
{
    auto rows = engine.query(QStringLiteral("select count(*) from [%1]").arg(table));
    return rows->next() ? rows->integer(0) : 0;
}

// The server gets the file's own tables, and the server's archive is never
// upgraded: a file of an earlier build would give it tables this build cannot
// work on. Pievario upgrades the file when it opens it; the file is left as it is.
void requireUpToDate(Engine &file, const QString &archive)
{
    const QStringList missing = ArchiveUpgrade::needed(file, ArchiveUpgrade::steps());
    if (!missing.isEmpty())
        throw SqlError(QStringLiteral("L'archivio %1 è di una versione precedente del programma (gli mancano %2): aprirlo "
                                      "una volta con Pievario, che lo aggiorna, e poi copiarlo.")
                           .arg(EngineErrorText::shortened(archive), missing.join(QStringLiteral(", "))),
                       SqlError::Kind::OtherVersion);
}

} // namespace

// The order matters: an outdated file is refused before the server is contacted, and a database
// with content before anything is written to it.
QVector<TableCount> copy(const QString &archive, const QString &uri, const std::function<void(const QString &)> &progress)
{
    SqliteEngine file;
    file.open(archive, Engine::Mode::ReadOnly);
    requireUpToDate(file, archive);
    PostgresEngine server;
    server.open(uri, Engine::Mode::ReadWrite);
    requireEmpty(server, uri);
    const QVector<Table> tables = fileTables(file);

    // PostgreSQL undoes CREATE statements with the transaction too, so collations and tables
    // vanish along with the rows if a later step throws.
    Transaction transaction(server);
    createSchema(file, server, tables);
    QVector<TableCount> counts;
    for (const Table &t : tables) {
        if (progress)
            progress(t.name);
        copyRows(file, server, t);
        if (!t.counter.isEmpty())
            setCounter(file, server, t);
        counts.append({t.name, count(file, t.name), count(server, t.name)});
        if (counts.last().file != counts.last().server)
            throw SqlError(
                QStringLiteral("La copia della tabella %1 non torna: %2 righe nel file, %3 sul server. Il database del "
                               "server è rimasto vuoto.")
                    .arg(t.name)
                    .arg(counts.last().file)
                    .arg(counts.last().server));
    }
    // Reached only when the counts of all the tables agree, since a difference throws above.
    transaction.commit();
    return counts;
}

} // namespace PostgresCopy
