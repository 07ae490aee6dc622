// pievario-sql: the technician's tool. Runs statements written in the archive's
// dialect and prints the rows of the last one, tab-separated.

#include "ArchiveEngine.h"
#include "Dataset.h"
#include "PercorsoFile.h"
#include "PostgresCopy.h"
#include "ScriptRunner.h"
#include "SqlError.h"
#include "SqlTokenizer.h"
#include "TextHelpers.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Goes to standard output whole, and only for -h or --help; a wrong command line gets one line and
// a pointer here. The options named in it have to stay in step with parse().
const char *const usage =
    "Uso: pievario-sql [opzioni] ARCHIVIO [ISTRUZIONE]\n"
    "     pievario-sql --copia FILE URI\n"
    "     pievario-sql --crea URI\n"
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
    "ARCHIVIO è il file dell'archivio o l'indirizzo del suo server PostgreSQL\n"
    "(postgresql://server:porta/database?user=utente; la password va nel file\n"
    "delle password di PostgreSQL, ~/.pgpass, mai nell'indirizzo).\n"
    "  --copia FILE URI   copia tutto l'archivio FILE nel database vuoto del server\n"
    "                     URI, in una sola transazione, e stampa le righe di ogni\n"
    "                     tabella nel file e sul server; se qualcosa non riesce il\n"
    "                     database del server resta vuoto\n"
    "  --crea URI         crea l'archivio consegnato (vuoto, con i comuni) nel\n"
    "                     database vuoto del server URI\n"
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

// What parse() understood. A non-empty copyTo selects the copy to a server, and main() then looks
// at nothing else but copyFrom. Otherwise archive is set, and at most one of statement and
// scriptFile is non-empty; with both empty the statements come from standard input.
struct Options
{
    QString archive;
    QString statement;
    QString scriptFile;
    QString filter;
    QString sort;
    bool readOnly = false;
    bool help = false;
    // --copia FILE URI, --crea URI: the file to copy and the server's URI.
    QString copyFrom;
    QString copyTo;
};

// The delivered archive beside the tool in the program folder.
QString deliveredArchive()
{
    // applicationDirPath() needs a living QCoreApplication, so parse(), which calls this for
    // --crea, has to run after main() has built one.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/archivio-vuoto.mdb");
}

// --copia and --crea: the copy, then each table's rows on both sides.
void copyToServer(const Options &o, QTextStream &out)
{
    QVector<PostgresCopy::TableCount> counts;
    try {
        // Progress goes to standard error, so that standard output carries just the tab-separated
        // table and the closing line.
        counts = PostgresCopy::copy(o.copyFrom, o.copyTo, [](const QString &table) {
            std::fprintf(stderr, "Copio la tabella %s...\n", table.toLocal8Bit().constData());
        });
    } catch (const SqlError &e) {
        // The message grows by one sentence for the user, while the kind of the error is carried
        // over unchanged for whoever catches it.
        throw SqlError(e.message() + QStringLiteral("\nLa copia non è stata fatta: sul server non è stato scritto nulla."), e.kind());
    }
    out << "Tabella\tFile\tServer\n";
    for (const PostgresCopy::TableCount &c : counts)
        out << c.table << '\t' << c.file << '\t' << c.server << '\n';
    out << "Archivio copiato sul server " << PercorsoFile::shownName(o.copyTo) << ".\n";
}

// Exits with 2, where an SqlError caught in main() gives 1, so a calling script can tell a wrong
// command line from a failed run. std::exit() does not unwind the stack, which matters little here
// because parse() runs before an archive is opened.
[[noreturn]] void failUsage(const QString &message)
{
    std::fprintf(stderr, "pievario-sql: %s\nProvare 'pievario-sql --help'.\n", message.toLocal8Bit().constData());
    std::exit(2);
}

// Options may stand before or after the archive: the loop only collects the positional arguments,
// and the rules about their number and combination are checked once it has ended.
Options parse(const QStringList &args)
{
    Options o;
    QStringList positional;
    bool optionsEnded = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // A lone "-" counts as positional, and so does whatever follows "--". That is how a
        // statement beginning with a dash, such as an SQL comment, can be given.
        if (optionsEnded || !a.startsWith(u'-') || a == QLatin1String("-")) {
            positional.append(a);
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--copia") || a == QLatin1String("--crea")) {
            const bool crea = a == QLatin1String("--crea");
            // Checks that the values are there before ++i consumes them. With the arguments {tool,
            // --copia, FILE} i is 1 and 1 + 2 >= 3 fails, while {tool, --crea, URI} passes because
            // 1 + 1 < 3.
            if (i + (crea ? 1 : 2) >= args.size())
                failUsage(crea ? QStringLiteral("--crea vuole l'indirizzo del server") : QStringLiteral("--copia vuole il file e l'indirizzo del server"));
            // --crea is the same copy with the delivered archive as its source. For --copia the
            // file must be taken before the URI, since each ++i moves on by one argument.
            o.copyFrom = crea ? deliveredArchive() : args[++i];
            o.copyTo = args[++i];
        } else if (a == QLatin1String("--read-only")) {
            o.readOnly = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            o.help = true;
        } else if (a == QLatin1String("-f") || a == QLatin1String("--file")) {
            if (++i >= args.size())
                failUsage(QStringLiteral("l'opzione %1 vuole il nome di un file").arg(a));
            o.scriptFile = args[i];
        } else if (a == QLatin1String("--filter") || a == QLatin1String("--sort")) {
            // The next argument is taken as it stands, even when it starts with a dash, so it is
            // not read as an option of its own.
            if (++i >= args.size())
                failUsage(QStringLiteral("l'opzione %1 vuole un testo").arg(a));
            (a == QLatin1String("--filter") ? o.filter : o.sort) = args[i];
        } else if (a.startsWith(QLatin1String("--filter="))) {
            // 9 is the length of "--filter=", as 7 is that of "--sort=" and "--file=" below; the
            // text after the equals sign may be empty.
            o.filter = a.mid(9);
        } else if (a.startsWith(QLatin1String("--sort="))) {
            o.sort = a.mid(7);
        } else if (a.startsWith(QLatin1String("--file="))) {
            o.scriptFile = a.mid(7);
        } else if (a.startsWith(QLatin1String("-f"))) {
            // The joined form: -fagg.sql gives agg.sql. The exact "-f" is matched earlier,
            // otherwise it would end here with an empty file name.
            o.scriptFile = a.mid(2);
        } else {
            failUsage(QStringLiteral("opzione sconosciuta: %1").arg(a));
        }
    }
    // Returns before the checks below, so that --help works without an archive. An unknown option
    // still fails, because the loop has already met it.
    if (o.help)
        return o;
    if (!o.copyTo.isEmpty()) {
        if (!positional.isEmpty())
            failUsage(QStringLiteral("--copia e --crea non vogliono altri argomenti"));
        if (!PercorsoFile::isServerArchive(o.copyTo))
            failUsage(QStringLiteral("%1 non è l'indirizzo di un server (postgresql://...)").arg(o.copyTo));
        return o;
    }
    if (positional.isEmpty())
        failUsage(QStringLiteral("manca l'archivio"));
    // A statement without quotes arrives split by the shell: ARCHIVE select 1 makes three
    // positional arguments, hence the hint in the message.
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
    // Both failures are thrown as SqlError, so main() reports them like a refused statement and
    // exits with 1. Reading standard input goes on to its end.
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
    // A null and an empty text both come out as an empty field, so the output does not tell them
    // apart.
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("[BLOB %1 byte]").arg(value.toByteArray().size());
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3 and
    // not as 0.30000000000000004.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    QString t = value.toString();
    // The backslash has to be replaced first. Done last, it would also double the backslashes that
    // the other replacements put in, and a tab would come out as two backslashes and a t.
    t.replace(u'\\', QLatin1String("\\\\")).replace(u'\t', QLatin1String("\\t")).replace(u'\n', QLatin1String("\\n")).replace(u'\r', QLatin1String("\\r"));
    return t;
}

void printRows(const Dataset &rows, QTextStream &out)
{
    // No fields means the dataset was not opened because the last statement was a change. A SELECT
    // that finds nothing has fields, so it still prints its header line.
    if (rows.fieldCount() == 0)
        return;
    QStringList line;
    for (int f = 0; f < rows.fieldCount(); ++f)
        line.append(rows.field(f)->name());
    out << line.join(u'\t') << '\n';
    for (int position = 0; position < rows.recordCount(); ++position) {
        line.clear();
        // storedValue() wants the row that rowAt() gives for a position, not the position itself;
        // field() then does the formatting.
        for (int f = 0; f < rows.fieldCount(); ++f)
            line.append(field(rows.storedValue(rows.rowAt(position), f)));
        out << line.join(u'\t') << '\n';
    }
}

// The rows an UPDATE or DELETE changed, for the technician.
void reportChanges(const QStringList &statements, const QVector<int> &changed)
{
    // The loop follows changed, which is one shorter than statements when the last statement gave
    // rows. The counts sit at the same index as their statements.
    for (int i = 0; i < changed.size(); ++i) {
        const QVector<SqlToken> tokens = tokenizeSql(statements[i]);
        // Skips leading blanks and line breaks to reach the first word; statements other than
        // UPDATE and DELETE are passed over in silence.
        const auto first = std::find_if(tokens.begin(), tokens.end(), [](const SqlToken &t) { return t.kind != SqlToken::Space; });
        if (first == tokens.end() || !(first->isWord("UPDATE") || first->isWord("DELETE")))
            continue;
        const bool one = changed[i] == 1;
        const QString what = first->isWord("UPDATE") ? (one ? QStringLiteral("riga modificata") : QStringLiteral("righe modificate"))
                                                     : (one ? QStringLiteral("riga eliminata") : QStringLiteral("righe eliminate"));
        // The statement number starts from 1 and appears only when there are several. Three rows
        // changed by a lone UPDATE read "3 righe modificate."; as the first of two statements,
        // "Istruzione 1: 3 righe modificate."
        const QString line = statements.size() > 1 ? QStringLiteral("Istruzione %1: %2 %3.").arg(i + 1).arg(changed[i]).arg(what)
                                                   : QStringLiteral("%1 %2.").arg(changed[i]).arg(what);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
}

// Whether the statement gives rows to print (a SELECT), rather than changes.
bool givesRows(Engine &engine, const QString &statement)
{
    // Asks the engine for the columns instead of judging by the first word; a SELECT without
    // matching rows has columns all the same.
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
    // Runs all statements but the last, which is handled apart because its rows may be wanted.
    // With a single statement mid(0, 0) is an empty list.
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
    // Set outside the try, so an error in the filter or sort text is not blamed on the statement,
    // yet before commit(), so an exception from here leaves the run uncommitted.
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
    // Outside the try because parse() ends the program by itself when the arguments are wrong.
    const Options o = parse(QCoreApplication::arguments());
    if (o.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    QTextStream out(stdout);
    // The rows are written in UTF-8 whatever the locale, whereas messages on standard error use
    // the local 8-bit encoding.
    out.setEncoding(QStringConverter::Utf8);
    try {
        if (!o.copyTo.isEmpty()) {
            copyToServer(o, out);
            return 0;
        }
        ArchiveEngine engine;
        engine.open(o.archive, o.readOnly ? Engine::Mode::ReadOnly : Engine::Mode::ReadWrite);
        // A statement given as an argument is run as one, without being split; only text from a
        // file or standard input goes through scriptStatements().
        run(engine, o, o.statement.isEmpty() ? scriptStatements(readScript(o)) : QStringList{o.statement}, out);
    } catch (const SqlError &e) {
        // Pushes out what is still buffered for standard output before the error text is written.
        out.flush();
        std::fprintf(stderr, "pievario-sql: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
