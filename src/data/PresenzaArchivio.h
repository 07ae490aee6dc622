#pragma once

#include <QString>

// Which programs have a file archive open, across computers and users: while a
// program has it open it holds a read lock on the first byte of a file beside
// it (the archive's name followed by "-presenze"). A program that is to
// replace the whole archive (a restore) holds the exclusive lock on it for the
// whole replacement, which it gets only while no other program holds one,
// since an idle connection holds no lock on the archive itself; a program
// that opens the archive meanwhile waits for it. The locks belong to each open
// file (not to the process), so a restore is told from the process's own
// openings too. A read lock needs the file only open for reading: users of one
// group see each other, the file being created with the group's write
// permission where the folder has it. A folder where that file cannot be made
// announces nothing, and its archive works as before.
namespace PresenzaArchivio {

// This process has the archive open; counted, as one process may open it more
// than once. Waits while a restore replaces the archive.
void annuncia(const QString &archive);
// One of this process's openings of the archive ended.
void ritira(const QString &archive);
// The file of this process's presence is still the one beside the archive;
// made again (and locked again) when someone deleted or replaced it.
void controlla(const QString &archive);
// Whether another process (on this computer or another) has the archive open;
// this process's own openings do not count.
bool altriPresenti(const QString &archive);

// The exclusive lock of a restore, held for the object's life. This process's
// own openings step aside meanwhile and take their lock again at the end.
class Esclusiva
{
public:
    enum class Esito {
        Presa,         // no other program has the archive open: held
        AltriPresenti, // another program has it open: not held
        Impossibile,   // the file cannot be made or locked by this user
    };
    explicit Esclusiva(const QString &archive);
    ~Esclusiva();
    Esclusiva(const Esclusiva &) = delete;
    Esclusiva &operator=(const Esclusiva &) = delete;

    Esito esito() const { return m_esito; }
    // Why the lock could not be held, for the technician's line.
    QString motivo() const { return m_motivo; }

private:
    QString m_archive;
    int m_fd = -1;
    Esito m_esito = Esito::Impossibile;
    QString m_motivo;
};

// The presence file beside the archive.
QString file(const QString &archive);

} // namespace PresenzaArchivio
