#pragma once

#include "CopiaFile.h"

#include <QDateTime>
#include <QString>

// The copies of the archive the program takes into a folder of this computer:
// the archive's name with the moment (archivio-AAAAMMGG-HHMMSS.mdb of
// archivio.mdb), each one checked before it bears that name, and beside it the
// record of that check (the same name + ".verificata"), which tells the copies
// this program made and verified from every other file, and the archive each
// was made from.
namespace CopiaSicurezza {

// A copy taken and verified.
struct Copia
{
    QString file;
    QDateTime momento;
    Conteggi conteggi;
    // The identity the archive stores of itself; empty when it has none.
    QString identita;
};

// The copy's name, of the archive 'archivio', for the moment it is taken.
QString nomeCopia(const QString &archivio, const QDateTime &momento);
// The record of the verification beside a copy.
QString nomeVerifica(const QString &copia);

// Copies the archive into the folder while other computers keep working on it,
// under a name that no good copy bears; checks the copy (SQLite's check of the
// whole file, and each table's rows against the archive at the copy's moment);
// only then gives it its name and records the verification. A copy killed
// half-way leaves its file under that other name: the next copy into the
// folder removes it, when no other copy is being taken there (each copy holds
// a shared lock on a file of the folder, the cleaning an exclusive one).
// Raises SqlError saying what failed; nothing named as a good copy is left then.
Copia prendi(const QString &archivio, const QString &cartella, const QDateTime &adesso, const Avanzamento &avanzamento = {});

// What the user reads when a copy is done: "Copia di sicurezza completata e
// verificata: 3.412 persone, 1.204 matrimoni."
QString messaggioCompletata(const Conteggi &conteggi);

// Raises SqlError when the file is no sound archive of this program: SQLite's
// check finds it damaged, or tables of the archive are missing.
// 'attivita' is called every little while during the check (CopiaFile::setAttivita).
void verificaArchivio(const QString &file, const std::function<void()> &attivita = {});

} // namespace CopiaSicurezza
