// pievario-sql: the technician's tool. Runs statements written in the archive's
// dialect and prints the rows of the last one, tab-separated.

#include "Dataset.h"
#include "SqlError.h"
#include "SqliteEngine.h"
#include "TextHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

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
    "Al primo errore stampa il messaggio del motore, non esegue le istruzioni\n"
    "successive ed esce con codice 1. L'archivio deve esistere: non ne crea uno.\n"
    "\n"
    "Usage: pievario-sql [--read-only] [-f FILE] [--filter TEXT] [--sort TEXT]\n"
    "                    ARCHIVE [STATEMENT]\n"
    "Runs statements in the archive's SQL dialect and prints the rows of the last\n"
    "one tab-separated, with a header line, after the dataset filter and sort\n"
    "given; exits 1 on the first error.\n";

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
        const QStringList statements = o.statement.isEmpty() ? scriptStatements(readScript(o)) : QStringList{o.statement};
        for (int i = 0; i + 1 < statements.size(); ++i)
            engine.execute(statements[i]);
        if (!statements.isEmpty()) {
            Dataset last(&engine);
            last.setSql(statements.last());
            last.setFiltered(true);
            last.open();
            last.setFilter(o.filter);
            last.setSort(o.sort);
            printRows(last, out);
        }
    } catch (const SqlError &e) {
        out.flush();
        std::fprintf(stderr, "pievario-sql: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
