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
// is never taken for a good copy and never deleted.
namespace CopieCartella {

struct Verificata
{
    QString file;
    QDateTime momento;
};

// Writes the record of a verified copy: 'copia' is the name the copy will
// bear, 'contenuto' the file holding it now. Raises SqlError when the record
// cannot be written.
void registra(const QString &copia, const QString &contenuto, const QDateTime &momento, const Conteggi &conteggi);
enum class Controllo {
    Completo, // the file's SHA-256 against the record: before a copy is deleted or trusted
    Rapido,   // its size only: enough to tell when the last copy was taken
};
// The moment of the copy when it is a copy this program verified, unchanged since.
std::optional<QDateTime> verificata(const QString &copia, Controllo controllo = Controllo::Completo);

// The verified copies of the folder, the newest first.
QList<Verificata> copieVerificate(const QString &cartella);
// The moment of the newest verified copy (checked by its size only, so that
// the start of the program reads no whole copy); none when there is none.
std::optional<QDateTime> ultimaVerificata(const QString &cartella);

// Deletes the verified copies older than the newest 'daTenere' (at least one is
// always kept), with their records; returns the copies deleted. A copy is read
// whole (its SHA-256) only before it is deleted.
QStringList pota(const QString &cartella, int daTenere);

} // namespace CopieCartella
