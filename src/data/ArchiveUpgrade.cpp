#include "ArchiveUpgrade.h"

#include "CopiaFile.h"
#include "Engine.h"
#include "EngineErrorText.h"
#include "PercorsoFile.h"
#include "SqlError.h"
#include "TextHelpers.h"
#include "Transaction.h"

#include <QFile>

#include <algorithm>

namespace ArchiveUpgrade {

namespace {

// The statements of a script built into the program (schema/ as the build
// loads it into the delivered archive). Its comment lines are left out first:
// their words may hold the ';' that ends a statement.
QStringList builtInScript(const QString &name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(
            QStringLiteral("Manca nel programma lo script %1 che aggiorna l'archivio: reinstallare il programma.").arg(name));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("--")); });
    return scriptStatements(lines.join(u'\n'));
}

bool refuses(Engine &engine, const QString &probe)
{
    try {
        engine.query(probe)->next();
        return false;
    } catch (const SqlError &) {
        return true;
    }
}

SqlError refusal(const Engine &engine, const QString &what, const QString &reason)
{
    return SqlError(QStringLiteral("L'archivio %1 è di una versione precedente del programma e non si è potuto aggiornare "
                                   "(%2): è rimasto com'era, e il programma non può lavorarci finché non è aggiornato. "
                                   "Rimossa la causa, riavviare il programma.\n%3")
                        .arg(EngineErrorText::shortened(engine.path()), what, reason),
                    SqlError::Kind::OtherVersion);
}

} // namespace

QList<Step> steps()
{
    return {
        {QStringLiteral("i comuni soppressi"), QStringLiteral("select Soppresso from Comuni where ID = 0"),
         [] {
             return QStringList{QStringLiteral("ALTER TABLE Comuni ADD COLUMN Soppresso DATETIME")}
                    + builtInScript(QStringLiteral("comuni-soppressi.sql"));
         }},
        // Its own identity, which the records of its copies name.
        {QStringLiteral("l'identità dell'archivio"), QStringLiteral("select Identita from IdentitaArchivio where Id = 0"),
         [] {
             return builtInScript(QStringLiteral("identita-archivio.sql"))
                    << QStringLiteral("INSERT INTO IdentitaArchivio (Identita) VALUES ('%1')").arg(CopiaFile::nuovaIdentita());
         }},
        // The Italian dioceses: the delivered list as a table of its own, and
        // in Diocesi the names it lacks, after the user's rows, whose keys the
        // registers point to.
        {QStringLiteral("le diocesi italiane"), QStringLiteral("select Descrizione from DiocesiItaliane where Id = 0"),
         [] { return builtInScript(QStringLiteral("diocesi.sql")); }},
        // Who signs the parish's documents, a setting of its own beside the parish.
        {QStringLiteral("il titolo di chi firma i documenti"),
         QStringLiteral("select TitoloFirmatario from ParrocchiaFirma where Parrocchia_Id = 0"),
         [] { return builtInScript(QStringLiteral("parrocchia-firma.sql")); }},
        // The households, their members and the reference tables they point to.
        {QStringLiteral("le famiglie"), QStringLiteral("select Ordine from FamiglieComponenti where Id = 0"),
         [] { return builtInScript(QStringLiteral("famiglie.sql")); }},
    };
}

QStringList needed(Engine &engine, const QList<Step> &steps)
{
    QStringList missing;
    for (const Step &step : steps) {
        if (refuses(engine, step.probe))
            missing << step.what;
    }
    return missing;
}

QStringList upgrade(Engine &engine, const QList<Step> &steps)
{
    // An archive up to date, as it is at nearly every start, is only read.
    if (std::none_of(steps.begin(), steps.end(), [&](const Step &step) { return refuses(engine, step.probe); }))
        return {};
    QStringList applied;
    Transaction transaction(engine);
    for (const Step &step : steps) {
        if (!refuses(engine, step.probe))
            continue;
        try {
            for (const QString &statement : step.statements())
                engine.execute(statement);
        } catch (const SqlError &e) {
            throw refusal(engine, step.what, e.message());
        }
        applied << step.what;
    }
    try {
        transaction.commit();
    } catch (const SqlError &e) {
        throw refusal(engine, applied.join(QStringLiteral(", ")), e.message());
    }
    return applied;
}

QStringList upgradeArchive(Engine &engine, const QString &archiveName)
{
    if (PercorsoFile::isServerArchive(archiveName))
        return {};
    return upgrade(engine, steps());
}

} // namespace ArchiveUpgrade
