/*
 * Turns a PostgreSQL failure into a SqlError with an Italian message for the user and the server's
 * own words below it. A refused statement enters through refused, which sorts its SQLSTATE with
 * kindOf and takes the matching sentence from explanation. A failed connection goes through
 * cannotConnect, which gets no SQLSTATE and so judges by a flag and the wording of the text. A
 * broken connection ends in connectionLost, called directly or from refused. The paths meet in
 * withDetail, which joins sentence, detail and kind.
 */
#include "PostgresEngineErrors.h"

#include "EngineErrorText.h"
#include "PercorsoFile.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace PostgresEngineErrors {

namespace {

const QString lavoraInRete = QStringLiteral("«Lavora in Rete» nella finestra principale");

// The messages take the server's name from here, not from the raw address, which may hold a
// password.
QString named(const QString &server)
{
    return EngineErrorText::shortened(PercorsoFile::shownName(server));
}

// "relation "x" does not exist" and its kin, said in Italian.
QString missingPart(const QString &serverText)
{
    static const QRegularExpression table(QStringLiteral("relation \"([^\"]+)\" does not exist"));
    // The quotes are optional because PostgreSQL leaves them out for a qualified name: "column
    // f.nome does not exist" captures "f.nome" and gives "manca la colonna f.nome".
    static const QRegularExpression column(QStringLiteral("column \"?([^\" ]+)\"? (?:of relation \"([^\"]+)\" )?does not exist"));
    QRegularExpressionMatch m = table.match(serverText);
    if (m.hasMatch())
        return QStringLiteral("manca la tabella %1").arg(m.captured(1));
    m = column.match(serverText);
    if (m.hasMatch() && !m.captured(2).isEmpty())
        return QStringLiteral("nella tabella %1 manca la colonna %2").arg(m.captured(2), m.captured(1));
    if (m.hasMatch())
        return QStringLiteral("manca la colonna %1").arg(m.captured(1));
    // The patterns are English, so a server set to report in another language ends here, with a
    // sentence that names no part.
    return QStringLiteral("manca una sua parte");
}

// Looks at the full code, while kindOf sends the whole classes 22 and 23 here: a failed check
// constraint, 23514, has no sentence of its own and gets the last one.
QString refusal(const QString &sqlState)
{
    if (sqlState == QLatin1String("23505"))
        return QStringLiteral("un valore che deve essere unico è già presente in un altro record");
    if (sqlState == QLatin1String("23502"))
        return QStringLiteral("manca un valore obbligatorio");
    if (sqlState == QLatin1String("23503"))
        return QStringLiteral("il record rimanda a un record che non esiste, o altri record rimandano a lui");
    if (sqlState == QLatin1String("22001"))
        return QStringLiteral("un testo è più lungo di quanto il campo ammette");
    return QStringLiteral("un valore non è ammesso");
}

// The SQLSTATE matters only for Refused and the server's text only for OtherVersion; the other
// kinds use the name alone.
QString explanation(SqlError::Kind kind, const QString &sqlState, const QString &serverText, const QString &server)
{
    using Kind = SqlError::Kind;
    const QString name = named(server);
    switch (kind) {
    case Kind::ReadOnly:
        return QStringLiteral("L'archivio sul server «%1» si può solo leggere da questa connessione: la modifica non è stata "
                              "salvata.")
            .arg(name);
    case Kind::Busy:
        return QStringLiteral("L'archivio sul server «%1» è in uso da un altro computer, e l'attesa è finita prima che si "
                              "liberasse: l'operazione non è stata fatta. Riprovare fra poco.")
            .arg(name);
    case Kind::DiskFull:
        return QStringLiteral("Il disco del server «%1» è pieno: l'operazione non è stata fatta. Far liberare spazio sul "
                              "server dal tecnico e riprovare.")
            .arg(name);
    case Kind::OtherVersion:
        // Both values go in through one arg call, so a "%2" inside the server's name is not taken
        // for the second placeholder.
        return QStringLiteral("L'archivio sul server «%1» è di un'altra versione del programma: %2. Usare la versione di "
                              "Pievario adatta a questo archivio, o aggiornare l'archivio con il suo script di aggiornamento.")
            .arg(name, missingPart(serverText));
    case Kind::Refused:
        return QStringLiteral("L'archivio sul server «%1» ha rifiutato i dati: %2. Correggere i dati e riprovare.")
            .arg(name, refusal(sqlState));
    case Kind::Statement:
        return QStringLiteral("L'archivio sul server «%1» non ha accettato l'istruzione SQL: il suo testo non è valido. "
                              "Correggere l'istruzione e riprovare.")
            .arg(name);
    case Kind::CannotOpen:
        return QStringLiteral("Il server «%1» non permette di usare l'archivio: chiedere al tecnico di controllare i permessi "
                              "dell'utente sul database.")
            .arg(name);
    // Kinds without their own sentence, such as Other, leave the switch for the general one below.
    default: break;
    }
    return QStringLiteral("Errore dell'archivio sul server «%1»: l'operazione non è stata fatta. Riprovare; se l'errore si "
                          "ripete, rivolgersi al tecnico.")
        .arg(name);
}

// The text is trimmed first because libpq ends its messages with a newline, which would otherwise
// trail into the detail line.
SqlError withDetail(const QString &message, SqlError::Kind kind, const QString &serverText)
{
    return SqlError(message + u'\n' + EngineErrorText::detailLine(serverText.trimmed()), kind);
}

// libpq's words about a URI it cannot read may quote it: without the password.
QString withoutPassword(QString serverText, const QString &server)
{
    const QUrl url(server, QUrl::TolerantMode);
    // The password can stand before the host or in the query as "password", and the message may
    // quote it encoded or decoded: for "a%40b" in the address both "a%40b" and "a@b" are looked
    // for.
    QStringList secrets = {url.password(QUrl::FullyDecoded), url.password(QUrl::FullyEncoded),
                           QUrlQuery(url).queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded),
                           QUrlQuery(url).queryItemValue(QStringLiteral("password"), QUrl::FullyEncoded)};
    // An empty string matches at every position, so replacing one would scatter asterisks through
    // the whole text.
    for (const QString &secret : secrets)
        if (!secret.isEmpty())
            serverText.replace(secret, QStringLiteral("***"));
    return serverText;
}

} // namespace

// Full codes are tested before their class, and that order matters: 42P01, 42703 and 42501 would
// otherwise all count as Statement through class 42. An empty or unlisted code gives Other.
SqlError::Kind kindOf(const QString &sqlState)
{
    using Kind = SqlError::Kind;
    const QString cls = sqlState.left(2);
    if (sqlState == QLatin1String("42P01") || sqlState == QLatin1String("42703"))
        return Kind::OtherVersion;
    if (sqlState == QLatin1String("25006"))
        return Kind::ReadOnly;
    if (sqlState == QLatin1String("42501"))
        return Kind::CannotOpen;
    if (sqlState == QLatin1String("53100"))
        return Kind::DiskFull;
    // A lock not obtained, a deadlock and a serialization failure: the same work may succeed when
    // it is tried again.
    if (sqlState == QLatin1String("55P03") || sqlState == QLatin1String("40P01") || sqlState == QLatin1String("40001"))
        return Kind::Busy;
    if (cls == QLatin1String("23") || cls == QLatin1String("22"))
        return Kind::Refused;
    if (cls == QLatin1String("42"))
        return Kind::Statement;
    // Class 08 is connection trouble and 57 an operator's intervention such as a shutdown; refused
    // turns this kind into connectionLost. The class also holds 57014, which refused takes out
    // before it calls here.
    if (cls == QLatin1String("08") || cls == QLatin1String("57"))
        return Kind::DiskError;
    return Kind::Other;
}

SqlError refused(const QString &sqlState, const QString &serverText, const QString &server)
{
    // The statement stopped by its time limit or by a cancel: the connection is sound.
    if (sqlState == QLatin1String("57014"))
        return withDetail(QStringLiteral("Il server dell'archivio «%1» ha interrotto l'istruzione: è durata più del tempo "
                                         "concesso, o è stata annullata. Nulla è stato fatto.")
                              .arg(named(server)),
                          SqlError::Kind::Other, serverText);
    const SqlError::Kind kind = kindOf(sqlState);
    // Handing over here gives a break noticed through a SQLSTATE the same message as one reported
    // without a code.
    if (kind == SqlError::Kind::DiskError)
        return connectionLost(serverText, server);
    return withDetail(explanation(kind, sqlState, serverText, server), kind, serverText);
}

SqlError cannotConnect(const QString &serverText, bool passwordRefused, const QString &server)
{
    const QString name = named(server);
    QString message;
    // The flag wins over the text. After it come libpq's complaints about the address, recognised
    // by their first word, as in "invalid URI query parameter", then the server's 'database "x"
    // does not exist'. Text that matches none of these, including a translated one, is told as an
    // unreachable server.
    if (passwordRefused)
        message = QStringLiteral("Il server «%1» ha rifiutato l'accesso: l'utente o la sua password non sono quelli giusti. "
                                 "La password non va scritta in percorso.txt: il tecnico la mette nel file delle password "
                                 "di PostgreSQL di questo utente (~/.pgpass).")
                      .arg(name);
    else if (serverText.startsWith(QLatin1String("invalid")) || serverText.startsWith(QLatin1String("missing")))
        message = QStringLiteral("«%1» non è un indirizzo di server che si possa usare: correggerlo in percorso.txt (la forma è "
                                 "postgresql://server:porta/database?user=utente).")
                      .arg(name);
    else if (serverText.contains(QLatin1String("does not exist")))
        message = QStringLiteral("Sul server «%1» non c'è il database indicato: controllare il nome scelto con %2.")
                      .arg(name, lavoraInRete);
    else
        message = QStringLiteral("Impossibile raggiungere il server dell'archivio «%1»: il server è spento, l'indirizzo è "
                                 "sbagliato o la rete non lo raggiunge. Controllare la rete e il server, o scegliere "
                                 "l'archivio con %2.")
                      .arg(name, lavoraInRete);
    // The kind is CannotOpen whatever the cause; only the sentence differs.
    return withDetail(message, SqlError::Kind::CannotOpen, withoutPassword(serverText, server));
}

SqlError connectionLost(const QString &serverText, const QString &server)
{
    return withDetail(QStringLiteral("Il collegamento con il server dell'archivio «%1» si è interrotto: l'operazione in corso "
                                     "non è stata salvata. Controllare la rete e il server, poi riprovare; Pievario si "
                                     "ricollega da sé alla prossima operazione.")
                          .arg(named(server)),
                      SqlError::Kind::DiskError, serverText);
}

} // namespace PostgresEngineErrors
