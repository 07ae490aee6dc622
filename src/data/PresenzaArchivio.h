#pragma once

#include <QString>

// Which programs have a file archive open, across computers: while a program
// has it open it holds a read lock on the first byte of a file beside it (the
// archive's name followed by "-presenze"), taken through the same file locks
// SQLite relies on. A program that is to replace the whole archive (a restore)
// asks whether anyone else holds one, since an idle connection holds no lock
// on the archive itself. A folder where that file cannot be made announces
// nothing, and its archive works as before.
namespace PresenzaArchivio {

// This process has the archive open; counted, as one process may open it more
// than once.
void annuncia(const QString &archive);
// One of this process's openings of the archive ended.
void ritira(const QString &archive);
// Whether another process (on this computer or another) has the archive open;
// this process's own openings do not count.
bool altriPresenti(const QString &archive);

} // namespace PresenzaArchivio
