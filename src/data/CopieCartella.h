#pragma once

#include "CopiaFile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The folder of the copies: which files are copies this program verified, the
// newest of them, and the older ones it may delete. A copy counts as verified
// only while its record is there and the file is still the one recorded (its
// size and its SHA-256): a file the program did not write, or changed since,
// is never taken for a good copy and never deleted. The copies of several
// archives may share a folder: each copy bears its archive's name
// (parrocchia-sanbartolomeo-AAAAMMGG-HHMMSS.mdb of parrocchia-sanbartolomeo.mdb,
// archivio-AAAAMMGG-HHMMSS.mdb of archivio.mdb, as copies were always named)
// and its record names the archive it was made from; counting and pruning
// look only at the copies of one archive.
namespace CopieCartella {

// The archive the copies are of: its file and the identity it stores of
// itself (empty when it has none, or when it is not known).
struct Origine
{
    QString archivio;
    QString identita;
};

// The archive with the identity it stores, read from it (empty when it has
// none or cannot be read).
Origine origineDi(const QString &archivio);

struct Verificata
{
    QString file;
    QDateTime momento;
};

// What the record beside a copy says of it.
struct Registro
{
    bool presente = false; // there is a record, of this program
    bool integra = false;  // the file is the one recorded (size and SHA-256)
    QDateTime momento;
    Origine origine; // empty for a record of an earlier build
    Conteggi conteggi;
};

// The name a copy of the archive bears for the moment it is taken.
QString nomeCopia(const QString &archivio, const QDateTime &momento);

// Writes the record of a verified copy: 'copia' is the name the copy will
// bear, 'contenuto' the file holding it now. Raises SqlError when the record
// cannot be written.
void registra(const QString &copia, const QString &contenuto, const QDateTime &momento, const Origine &origine,
              const Conteggi &conteggi);
// Reads the record beside a copy, checking the file whole against it.
Registro leggi(const QString &copia);

enum class Controllo {
    Completo, // the file's SHA-256 against the record: before a copy is deleted or trusted
    Rapido,   // its size only: enough to tell when the last copy was taken
};
// The moment of the copy when it is a copy this program verified, unchanged since.
std::optional<QDateTime> verificata(const QString &copia, Controllo controllo = Controllo::Completo);
// Whether the record names another archive than 'origine': another identity
// when both are known, otherwise another file name. A record of an earlier
// build names none and is told by the copy's name only.
bool daAltroArchivio(const Registro &registro, const Origine &origine);

// The verified copies of the archive in the folder, the newest first.
QList<Verificata> copieVerificate(const QString &cartella, const Origine &origine);
// The moment of the archive's newest verified copy (checked by its size only,
// so that the start of the program reads no whole copy); none when there is none.
std::optional<QDateTime> ultimaVerificata(const QString &cartella, const Origine &origine);

// Deletes the archive's verified copies older than its newest 'daTenere' (at
// least one is always kept), with their records; returns the copies deleted.
// A copy is read whole (its SHA-256) only before it is deleted. The copies of
// other archives in the folder are neither counted nor deleted.
QStringList pota(const QString &cartella, const Origine &origine, int daTenere);

} // namespace CopieCartella
