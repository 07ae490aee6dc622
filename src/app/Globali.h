#pragma once

#include <QString>

// Process-wide values of the start-up, read by the windows that need them.

// The archive in use.
extern QString PercorsoDatabase;
// The description of the connection to PercorsoDatabase, as the start-up builds it.
extern QString StringaConnessione;
// The parish name, from the one Parrocchia row; empty until read.
extern QString RagioneSocialeParrocchia;
// The absolute path of the help file.
extern QString FileGuida;
// Set when the start-up sequence has run to its end.
extern bool AvvioEseguito;

// The folder the file choices start from: the archive's, or the nearest folder
// above it that exists (a shared folder may be out of reach).
QString cartellaArchivio();

// The connection description for an archive path.
QString stringaConnessionePer(const QString &percorso);
