#pragma once

#include <QString>

// percorso.txt, beside the programs: one line, the full path of the archive
// this computer uses, ended by CR LF. Pievario writes it; both programs read it.
namespace PercorsoFile {

// No file system takes a longer path; a longer first line is not a path.
constexpr int maxPathLength = 4096;

QString fileName();
// The archive path a percorso.txt text names: its first line without the line
// break (empty when the line is).
QString archivePathIn(const QString &text);
// The archive path the percorso.txt at 'filePath' names, reading only its first
// line (empty when the line is). Raises SqlError, in words the user can act on,
// when the file cannot be read, is no regular file (a folder, a pipe, a device)
// or its first line is longer than any path.
QString readArchivePath(const QString &filePath);
// Whether an archive name is a database server's connection URI
// (postgresql://… or postgres://…) rather than a file.
bool isServerArchive(const QString &archiveName);
// The archive name as it may be shown: a server URI without any password it
// carries; a file path as it is.
QString shownName(const QString &archiveName);
// The text of a percorso.txt naming this archive.
QByteArray contentFor(const QString &archivePath);

} // namespace PercorsoFile
