#pragma once

#include <QDateTime>
#include <QString>

// Putting a copy back in the archive's place.
namespace Ripristino {

// The name the archive in use is kept under, beside it, before a copy replaces it.
QString nomeConservato(const QDateTime &momento);

// Checks the copy (sound, an archive of ours); keeps the archive as it is now
// beside it under nomeConservato(), taken while no other computer is inside
// the archive; then writes the copy over the archive in one write, which the
// other computers see all at once. Returns the path the archive was kept at.
// Raises SqlError, with nothing changed, when the copy is refused or another
// computer is using the archive. The program's own connection may stay open: it
// holds no lock between two statements, and reads the archive afresh after it
// was written by another connection.
QString ripristina(const QString &archivio, const QString &copia, const QDateTime &adesso);

} // namespace Ripristino
