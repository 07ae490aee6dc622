/*
 * Settles which archive a first start uses, returning at the first case that applies: the user's
 * own, a chosen one, a new one. A chosen file is first resolved to an archive, then tried, and
 * only then are the old settings brought over.
 */
#include "PrimoArchivio.h"

#include "Messages.h"
#include "PercorsoFile.h"
#include "Platform.h"
#include "ProgramPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString domanda =
    QStringLiteral("Pievario non ha ancora un archivio per questo utente.\n\n"
                   "Se su questo computer si usava Pievario da una cartella del programma, si può continuare con lo stesso "
                   "archivio: scegliere il file percorso.txt di quella cartella (o l'archivio stesso).\n\n"
                   "Scegliere ora l'archivio usato finora? Con «No» si comincia con un archivio nuovo, senza fedeli.");

// Pievario.ini of the old program folder, when this computer has none yet:
// the copies' folder and reminder go on as they were.
void portaImpostazioni(const QString &chosen, const ProgramPlaces &places)
{
    // Only percorso.txt marks a program folder; choosing an archive directly brings no settings
    // along.
    if (QFileInfo(chosen).fileName() != PercorsoFile::fileName())
        return;
    const QString from = QFileInfo(chosen).absoluteDir().filePath(QStringLiteral("Pievario.ini"));
    const QString to = places.settingsFolder() + QStringLiteral("Pievario.ini");
    if (QFileInfo(from).isFile() && !QFileInfo::exists(to))
        QFile::copy(from, to);
}

} // namespace

namespace PrimoArchivio {

QString archivioDa(const QString &chosen)
{
    if (QFileInfo(chosen).fileName() != PercorsoFile::fileName())
        return chosen;
    // A percorso.txt in D:/Vecchio that names nothing, or only blanks, leads to the default
    // archive name inside D:/Vecchio.
    const QString named = PercorsoFile::readArchivePath(chosen);
    if (!named.trimmed().isEmpty())
        return named;
    return QFileInfo(chosen).absoluteDir().filePath(ProgramPlaces::archiveName());
}

QString scegli(const ProgramPlaces &places, const std::function<void(const QString &)> &prova)
{
    // Tested before the question, so a user who already has this archive is not asked.
    if (QFileInfo::exists(places.firstArchive()))
        return places.firstArchive();
    if (Platform::messages().question(domanda, QStringLiteral("Messaggio di avviso"))) {
        const QString chosen =
            Platform::messages().chooseFile({FileChoice::OpenFile, QStringLiteral("Archivio usato finora"), QDir::homePath(),
                                             QStringLiteral("percorso.txt o archivio|percorso.txt;*.mdb")});
        // An empty choice falls through to the new archive, just as answering no does.
        if (!chosen.isEmpty()) {
            const QString archivio = archivioDa(chosen);
            // An exception from 'prova' leaves here, before any settings are copied or a new
            // archive is made.
            prova(archivio);
            portaImpostazioni(chosen, places);
            return archivio;
        }
    }
    places.makeFirstArchive();
    return places.firstArchive();
}

} // namespace PrimoArchivio
