/*
 * Builds the SqlError that tells a user why the archive refused something. For an engine failure
 * error() first has kindOf() sort the result code into a kind, then explanation() words that kind
 * in Italian, and detailLine() adds the engine's own text on a second line. missingPart() serves
 * both steps, first to recognise a missing table or column and then to name it, so the two must be
 * given the same engine text. noArchiveOpen() and missingArchive() describe failures met without
 * the engine and carry no detail line.
 */
#include "EngineErrorText.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace EngineErrorText {

namespace {

// Written once because several messages send the user to the same command; they must all name it
// alike.
const QString lavoraInRete = QStringLiteral("«Lavora in Rete» nella finestra principale");

// "no such table: X" and its kin, said in Italian; empty for any other text.
QString missingPart(const QString &engineText)
{
    // The patterns are anchored at both ends, so a message with other words around these gives an
    // empty string, and kindOf() then takes it for a faulty statement.
    static const QRegularExpression table(QStringLiteral("^no such table: (.+)$"));
    static const QRegularExpression column(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression named(QStringLiteral("^table (\\S+) has no column named (.+)$"));
    QRegularExpressionMatch m = table.match(engineText);
    if (m.hasMatch())
        return QStringLiteral("manca la tabella %1").arg(m.captured(1));
    m = column.match(engineText);
    if (m.hasMatch())
        return QStringLiteral("manca la colonna %1").arg(m.captured(1));
    m = named.match(engineText);
    if (m.hasMatch())
        return QStringLiteral("nella tabella %1 manca la colonna %2").arg(m.captured(1), m.captured(2));
    return QString();
}

// Needs the whole extended code: a bare SQLITE_CONSTRAINT matches no case and gets the general
// wording of the default.
QString refusal(int code)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("un valore che deve essere unico è già presente in un altro record");
    case SQLITE_CONSTRAINT_NOTNULL: return QStringLiteral("manca un valore obbligatorio");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return QStringLiteral("il record rimanda a un record che non esiste, o altri record rimandano a lui");
    default: return QStringLiteral("un valore non è ammesso");
    }
}

} // namespace

SqlError::Kind kindOf(int code, const QString &engineText)
{
    using Kind = SqlError::Kind;
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT. Without the mask the extended codes would fall to
    // Other.
    switch (code & 0xff) {
    case SQLITE_NOTADB: return Kind::NotAnArchive;
    case SQLITE_CORRUPT: return Kind::Damaged;
    case SQLITE_READONLY: return Kind::ReadOnly;
    case SQLITE_CANTOPEN: return Kind::CannotOpen;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Kind::Busy;
    case SQLITE_FULL: return Kind::DiskFull;
    case SQLITE_IOERR: return Kind::DiskError;
    case SQLITE_CONSTRAINT: return Kind::Refused;
    // SQLITE_ERROR covers both a malformed statement and a missing table or column, so here the
    // text has to decide.
    case SQLITE_ERROR: return missingPart(engineText).isEmpty() ? Kind::Statement : Kind::OtherVersion;
    default: return Kind::Other;
    }
}

QString explanation(SqlError::Kind kind, int code, const QString &engineText, const QString &archive)
{
    using Kind = SqlError::Kind;
    const QString file = shortened(archive);
    switch (kind) {
    // NoArchive and Other leave the switch for the general message at the end. There is no default
    // label, so a new kind without a case would end up there too.
    case Kind::NoArchive: break;
    case Kind::NotAnArchive:
        // Both marks are filled by one call to arg(): with two chained calls, a "%2" inside the
        // file's path would itself be replaced.
        return QStringLiteral("Il file «%1» non è un archivio di Pievario: è un file di altro tipo, o è rovinato fin dall'inizio. "
                              "Scegliere il file dell'archivio con %2.").arg(file, lavoraInRete);
    case Kind::Damaged:
        return QStringLiteral("L'archivio «%1» è danneggiato. Non continuare a lavorarci: chiudere Pievario su tutti i computer, "
                              "farne una copia e ripristinare l'ultima copia di sicurezza, o farlo riparare da un tecnico.").arg(file);
    case Kind::ReadOnly:
        return QStringLiteral("L'archivio «%1» si può solo leggere: la modifica non è stata salvata. Controllare che il file e la "
                              "sua cartella non siano in sola lettura e che questo utente possa scriverci.").arg(file);
    case Kind::CannotOpen:
        return QStringLiteral("Impossibile aprire l'archivio «%1» o il suo file di appoggio: il file non esiste, è una cartella, "
                              "o nella sua cartella non si può scrivere. Controllare l'archivio scelto con %2, il collegamento "
                              "alla cartella condivisa e che la cartella sia scrivibile.").arg(file, lavoraInRete);
    case Kind::Busy:
        return QStringLiteral("L'archivio «%1» è in uso da un altro computer, e l'attesa è finita prima che si liberasse: "
                              "l'operazione non è stata fatta. Riprovare fra poco; se si ripete, controllare che nessun computer "
                              "sia fermo a metà di un salvataggio.").arg(file);
    case Kind::DiskFull:
        return QStringLiteral("Il disco dell'archivio «%1» è pieno: l'operazione non è stata fatta. Liberare spazio sul disco "
                              "(o nella cartella condivisa) e riprovare.").arg(file);
    case Kind::DiskError:
        return QStringLiteral("Errore di lettura o di scrittura sul disco dell'archivio «%1»: l'operazione non è stata fatta. "
                              "Controllare il disco e il collegamento alla cartella condivisa, poi riprovare.").arg(file);
    case Kind::OtherVersion:
        return QStringLiteral("L'archivio «%1» è di un'altra versione del programma: %2. Usare la versione di Pievario adatta "
                              "a questo archivio, o aggiornare l'archivio con il suo script di aggiornamento.")
            .arg(file, missingPart(engineText));
    case Kind::Refused:
        // The unmasked code goes to refusal(), which tells a duplicate from a missing value by the
        // extended part.
        return QStringLiteral("L'archivio «%1» ha rifiutato i dati: %2. Correggere i dati e riprovare.").arg(file, refusal(code));
    case Kind::Statement:
        return QStringLiteral("L'archivio «%1» non ha accettato l'istruzione SQL: il suo testo non è valido. "
                              "Correggere l'istruzione e riprovare.").arg(file);
    case Kind::Other: break;
    }
    return QStringLiteral("Errore dell'archivio «%1»: l'operazione non è stata fatta. Riprovare; se l'errore si ripete, "
                          "rivolgersi al tecnico.").arg(file);
}

QString detailLine(const QString &engineText)
{
    // The limit counts the engine's text alone, without the Italian label before it.
    return QStringLiteral("Dettaglio tecnico: ") + shortened(engineText, 1000);
}

SqlError error(int code, const QString &engineText, const QString &archive)
{
    const SqlError::Kind kind = kindOf(code, engineText);
    // The SqlError keeps the code as the engine gave it, extended part included.
    return SqlError(explanation(kind, code, engineText, archive) + u'\n' + detailLine(engineText), kind, code);
}

SqlError noArchiveOpen()
{
    return SqlError(QStringLiteral("Nessun archivio aperto: scegliere l'archivio con %1.").arg(lavoraInRete),
                    SqlError::Kind::NoArchive);
}

SqlError missingArchive(const QString &path)
{
    const QString file = shortened(path);
    // The disk is asked while the message is being built. Whatever is not a folder is reported as
    // not existing, so call this for a path already known to name no file.
    const QString what = QFileInfo(path).isDir()
                             ? QStringLiteral("«%1» è una cartella, non il file di un archivio").arg(file)
                             : QStringLiteral("il file «%1» non esiste").arg(file);
    // No engine call has failed here; SQLITE_CANTOPEN is set by hand so that kind and code agree
    // as they do in kindOf().
    return SqlError(QStringLiteral("Impossibile aprire l'archivio: %1. Scegliere il file dell'archivio con %2, e controllare "
                                   "il collegamento alla cartella condivisa.").arg(what, lavoraInRete),
                    SqlError::Kind::CannotOpen, SQLITE_CANTOPEN);
}

QString shortened(const QString &text, int length)
{
    // The note gives the full length and comes on top of the limit: 1200 characters with a limit
    // of 1000 become the first 1000 followed by "… (1200 caratteri)". A text exactly at the limit
    // is returned whole.
    return text.size() <= length ? text : text.left(length) + QStringLiteral("… (%1 caratteri)").arg(text.size());
}

} // namespace EngineErrorText
