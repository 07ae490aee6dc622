#pragma once

#include <QString>

// percorso.txt, beside the programs: one line, the full path of the archive
// this computer uses, ended by CR LF. Pievario writes it; both programs read it.
namespace PercorsoFile {

QString fileName();
// The archive path a percorso.txt text names: its first line without the line
// break (empty when the line is).
QString archivePathIn(const QString &text);
// The text of a percorso.txt naming this archive.
QByteArray contentFor(const QString &archivePath);

} // namespace PercorsoFile
