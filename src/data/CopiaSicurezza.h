#pragma once

#include "CopiaFile.h"

#include <QDateTime>
#include <QString>

// The copies of the archive the program takes into a folder of this computer:
// archivio-AAAAMMGG-HHMMSS.mdb, each one checked before it bears that name, and
// beside it the record of that check (the same name + ".verificata"), which
// tells the copies this program made and verified from every other file.
namespace CopiaSicurezza {

// A copy taken and verified.
struct Copia
{
    QString file;
    QDateTime momento;
    Conteggi conteggi;
};

// The copy's name for the moment it is taken.
QString nomeCopia(const QDateTime &momento);
// The record of the verification beside a copy.
QString nomeVerifica(const QString &copia);

// Copies the archive into the folder while other computers keep working on it,
// under a name that no good copy bears; checks the copy (SQLite's check of the
// whole file, and each table's rows against the archive at the copy's moment);
// only then gives it its name and records the verification. Raises SqlError
// saying what failed; nothing named as a good copy is left then.
Copia prendi(const QString &archivio, const QString &cartella, const QDateTime &adesso, const Avanzamento &avanzamento = {});

// What the user reads when a copy is done: "Copia di sicurezza completata e
// verificata: 3.412 persone, 1.204 matrimoni."
QString messaggioCompletata(const Conteggi &conteggi);

// Raises SqlError when the file is no sound archive of this program: SQLite's
// check finds it damaged, or tables of the archive are missing.
// 'attivita' is called every little while during the check (CopiaFile::setAttivita).
void verificaArchivio(const QString &file, const std::function<void()> &attivita = {});

} // namespace CopiaSicurezza
