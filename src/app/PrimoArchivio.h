#pragma once

#include <QString>

#include <functional>

class ProgramPlaces;

// The archive of the first start of the installed program, which finds no
// percorso.txt of its own: its own archivio.mdb when it has one; else, when the
// user says so, the archive a portable program folder's percorso.txt names (the
// computer moves from the program folder to the package and keeps its
// archive), chosen by the user, never looked for on the disk; else a new one
// copied from the delivered archive.
namespace PrimoArchivio {

// The archive to use; 'prova' opens a chosen one and raises what is wrong with it.
QString scegli(const ProgramPlaces &places, const std::function<void(const QString &)> &prova);

// The archive a chosen file leads to: the one a percorso.txt names (its
// folder's archivio.mdb when it names none, as the portable program does),
// or the chosen archive itself.
QString archivioDa(const QString &chosen);

} // namespace PrimoArchivio
