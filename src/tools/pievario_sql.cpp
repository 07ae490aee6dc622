// pievario-sql: the technician's tool. Runs statements written in the archive's
// dialect and prints the rows of the last one, tab-separated.

#include "Dataset.h"
#include "ScriptRunner.h"
#include "SqlError.h"
#include "SqlTokenizer.h"
#include "SqliteEngine.h"
#include "TextHelpers.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

const char *const usage =
    "Uso: pievario-sql [opzioni] ARCHIVIO [ISTRUZIONE]\n"
    "Esegue istruzioni SQL, scritte nel dialetto dell'archivio di Pievario\n"
    "(date #mese/giorno/anno#, true/false, TOP n, [nomi]...), sull'archivio\n"
    "indicato e stampa le righe dell'ultima: una riga di intestazione con i nomi\n"
    "delle colonne, poi una riga per record, i campi separati da tabulazioni.\n"
    "Le date escono nella forma in cui sono memorizzate (AAAA-MM-GG HH:MM:SS),\n"
    "i valori nulli come campi vuoti.\n"
    "\n"
    "Opzioni (prima o dopo l'archivio):\n"
    "  -f, --file FILE    esegue le istruzioni del file, separate da ';' come\n"
    "                     nello script di aggiornamento SQLAggio.sql\n"
    "      --filter TESTO applica alle righe dell'ultima istruzione un filtro\n"
    "                     come quelli delle liste (Cognome like 'ROS*')\n"
    "      --sort TESTO   le ordina (\"Cognome DESC, Nome ASC\")\n"
    "      --read-only    apre l'archivio in sola lettura\n"
    "  -h, --help         mostra questo aiuto\n"
    "\n"
    "Senza ISTRUZIONE e senza -f legge le istruzioni dallo standard input.\n"
    "Le istruzioni si applicano tutte insieme o nessuna: al primo errore stampa\n"
    "quale istruzione (numero e testo) è stata rifiutata e perché, annulla quelle\n"
    "già eseguite ed esce con codice 1. Per ogni UPDATE e DELETE scrive sullo\n"
    "standard error quante righe ha cambiato. L'archivio deve esistere: non ne\n"
    "crea uno.\n"
    "\n"
    "Usage: pievario-sql [--read-only] [-f FILE] [--filter TEXT] [--sort TEXT]\n"
    "                    ARCHIVE [STATEMENT]\n"
    "Runs statements in the archive's SQL dialect and prints the rows of the last\n"
    "one tab-separated, with a header line, after the dataset filter and sort\n"
    "given. All the statements apply or none: the first error is reported with\n"
    "the statement's number and text, and the tool exits 1. The rows changed by\n"
    "each UPDATE and DELETE are counted on standard error.\n";

struct Options
{
    QString archive;
    QString statement;
    QString scriptFile;
    QString filter;
    QString sort;
    bool readOnly = false;
    bool help = false;
};

[[noreturn]] void failUsage(const QString &message)
{
    std::fprintf(stderr, "pievario-sql: %s\nProvare 'pievario-sql --help'.\n", message.toLocal8Bit().constData());
    std::exit(2);
}

Options parse(const QStringList &args)
{
    Options o;
    QStringList positional;
    bool optionsEnded = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (optionsEnded || !a.startsWith(u'-') || a == QLatin1String("-")) {
            positional.append(a);
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--read-only")) {
            o.readOnly = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            o.help = true;
        } else if (a == QLatin1String("-f") || a == QLatin1String("--file")) {
            if (++i >= args.size())
                failUsage(QStringLiteral("l'opzione %1 vuole il nome di un file").arg(a));
            o.scriptFile = args[i];
        } else if (a == QLatin1String("--filter") || a == QLatin1String("--sort")) {
            if (++i >= args.size())
                failUsage(QStringLiteral("l'opzione %1 vuole un testo").arg(a));
            (a == QLatin1String("--filter") ? o.filter : o.sort) = args[i];
        } else if (a.startsWith(QLatin1String("--filter="))) {
            o.filter = a.mid(9);
        } else if (a.startsWith(QLatin1String("--sort="))) {
            o.sort = a.mid(7);
        } else if (a.startsWith(QLatin1String("--file="))) {
            o.scriptFile = a.mid(7);
        } else if (a.startsWith(QLatin1String("-f"))) {
            o.scriptFile = a.mid(2);
        } else {
            failUsage(QStringLiteral("opzione sconosciuta: %1").arg(a));
        }
    }
    if (o.help)
        return o;
    if (positional.isEmpty())
        failUsage(QStringLiteral("manca l'archivio"));
    if (positional.size() > 2)
        failUsage(QStringLiteral("troppi argomenti: l'istruzione va scritta tra virgolette"));
    if (positional.size() == 2 && !o.scriptFile.isEmpty())
        failUsage(QStringLiteral("un'istruzione e -f insieme: sceglierne uno"));
    o.archive = positional[0];
    if (positional.size() == 2)
        o.statement = positional[1];
    return o;
}

QString readScript(const Options &o)
{
    QFile file;
    if (o.scriptFile.isEmpty()) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            throw SqlError(QStringLiteral("impossibile leggere lo standard input"));
    } else {
        file.setFileName(o.scriptFile);
        if (!file.open(QIODevice::ReadOnly))
            throw SqlError(QStringLiteral("impossibile leggere il file %1: %2").arg(o.scriptFile, file.errorString()));
    }
    return QString::fromUtf8(file.readAll());
}

// One field on one line: tabs, line breaks and backslashes written as escapes.
QString field(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("[BLOB %1 byte]").arg(value.toByteArray().size());
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    QString t = value.toString();
    t.replace(u'\\', QLatin1String("\\\\")).replace(u'\t', QLatin1String("\\t")).replace(u'\n', QLatin1String("\\n")).replace(u'\r', QLatin1String("\\r"));
    return t;
}

void printRows(const Dataset &rows, QTextStream &out)
{
    if (rows.fieldCount() == 0)
        return;
    QStringList line;
    for (int f = 0; f < rows.fieldCount(); ++f)
        line.append(rows.field(f)->name());
    out << line.join(u'\t') << '\n';
    for (int position = 0; position < rows.recordCount(); ++position) {
        line.clear();
        for (int f = 0; f < rows.fieldCount(); ++f)
            line.append(field(rows.storedValue(rows.rowAt(position), f)));
        out << line.join(u'\t') << '\n';
    }
}

// The rows an UPDATE or DELETE changed, for the technician.
void reportChanges(const QStringList &statements, const QVector<int> &changed)
{
    for (int i = 0; i < changed.size(); ++i) {
        const QVector<SqlToken> tokens = tokenizeSql(statements[i]);
        const auto first = std::find_if(tokens.begin(), tokens.end(), [](const SqlToken &t) { return t.kind != SqlToken::Space; });
        if (first == tokens.end() || !(first->isWord("UPDATE") || first->isWord("DELETE")))
            continue;
        const bool one = changed[i] == 1;
        const QString what = first->isWord("UPDATE") ? (one ? QStringLiteral("riga modificata") : QStringLiteral("righe modificate"))
                                                     : (one ? QStringLiteral("riga eliminata") : QStringLiteral("righe eliminate"));
        const QString line = statements.size() > 1 ? QStringLiteral("Istruzione %1: %2 %3.").arg(i + 1).arg(changed[i]).arg(what)
                                                   : QStringLiteral("%1 %2.").arg(changed[i]).arg(what);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
}

// Whether the statement gives rows to print (a SELECT), rather than changes.
bool givesRows(Engine &engine, const QString &statement)
{
    return engine.query(statement)->columnCount() > 0;
}

// Runs every statement in one transaction; the rows of the last, when it gives
// rows, are read in a dataset and printed once the whole run is committed.
void run(Engine &engine, const Options &o, const QStringList &statements, QTextStream &out)
{
    if (statements.isEmpty())
        return;
    const QString scriptName = o.scriptFile.isEmpty() ? QStringLiteral("standard input") : o.scriptFile;
    const int last = int(statements.size()) - 1;
    Transaction transaction(engine);
    QVector<int> changed = runScript(engine, scriptName, statements.mid(0, last));
    Dataset result(&engine);
    try {
        if (givesRows(engine, statements[last])) {
            result.setSql(statements[last]);
            result.setFiltered(true);
            result.open();
        } else {
            changed.append(engine.execute(statements[last]));
        }
    } catch (const SqlError &e) {
        // In a script the statement is told by its place; alone, it is known.
        if (!o.statement.isEmpty())
            throw;
        throw scriptStatementError(scriptName, last + 1, statements[last], e);
    }
    result.setFilter(o.filter);
    result.setSort(o.sort);
    transaction.commit();
    reportChanges(statements, changed);
    printRows(result, out);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(QCoreApplication::arguments());
    if (o.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    try {
        SqliteEngine engine;
        engine.open(o.archive, o.readOnly ? Engine::Mode::ReadOnly : Engine::Mode::ReadWrite);
        run(engine, o, o.statement.isEmpty() ? scriptStatements(readScript(o)) : QStringList{o.statement}, out);
    } catch (const SqlError &e) {
        out.flush();
        std::fprintf(stderr, "pievario-sql: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
