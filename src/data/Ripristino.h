#pragma once

#include <QDateTime>
#include <QString>

// Putting a copy back in the archive's place.
namespace Ripristino {

// The name the archive in use is kept under, beside it, before a copy replaces it.
QString nomeConservato(const QString &archivio, const QDateTime &momento);

// What the user must hear of the copy before it replaces the archive: it has
// no record of this program's verification, it changed since (another
// SHA-256), or it was made from another archive; with the people in the copy
// and in the archive, as a question ("...: la copia contiene 0 persone,
// l'archivio attuale 20: ripristinare comunque?"). Empty when the copy is a
// verified copy of this archive. Only reads.
QString avvertenza(const QString &archivio, const QString &copia);

// Checks the copy (sound, an archive of ours); keeps the archive as it is now
// beside it under nomeConservato(), taken while no other computer is inside
// the archive; then writes the copy over the archive in one write, which the
// other computers see all at once. For the whole of it the restore holds the
// archive's presence file alone (PresenzaArchivio::Esclusiva): it is refused
// while another program has the archive open, and a program that opens it
// meanwhile waits for the end. Returns the path the archive was kept at.
// Raises SqlError, with nothing changed, when the copy is refused or another
// computer is using the archive. The program's own connection may stay open: it
// holds no lock between two statements, and reads the archive afresh after it
// was written by another connection.
QString ripristina(const QString &archivio, const QString &copia, const QDateTime &adesso);

} // namespace Ripristino
