#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the programs keep what they read and write, by one rule:
//
// - portable: a program folder that holds percorso.txt, or that is writable and
//   carries no mark of the package, keeps everything beside the programs, as the
//   build's program folder does;
// - installed: a program folder the package put in place (its mark,
//   installazione.ini, beside the programs) or one this user cannot write keeps
//   this computer's settings (percorso.txt, Pievario.ini) under
//   $XDG_CONFIG_HOME/pievario/, the user's data (the first archive, the logo, the
//   technician's own templates in modelli/) under $XDG_DATA_HOME/pievario/, and
//   reads the delivered files (the help, the templates and their fragments, the
//   delivered archive) where the mark says, /usr/share/pievario/ for the package.
//
// The mark decides before the folder's permissions because the administrator
// can write any folder: the package's programs run by root still keep their
// settings in root's own folders, never in /usr. Every folder ends with '/'.
class ProgramPlaces
{
public:
    // The places of the running program: Platform::programFolder() and this
    // process's environment.
    static ProgramPlaces current();
    // The rule itself, for a program folder and an environment (HOME,
    // XDG_CONFIG_HOME, XDG_DATA_HOME; a relative XDG folder is ignored, as the
    // desktop's rules say).
    static ProgramPlaces of(const QString &programFolder, const QProcessEnvironment &environment);

    // The package's mark beside the programs: an ini file whose
    // [Installazione] Consegnati names the delivered files' folder, relative to
    // the program folder.
    static QString markFileName() { return QStringLiteral("installazione.ini"); }
    // The archive the package delivers, copied as a user's first one.
    static QString deliveredArchiveName() { return QStringLiteral("archivio-vuoto.mdb"); }
    static QString archiveName() { return QStringLiteral("archivio.mdb"); }

    bool installed() const { return m_installed; }
    QString programFolder() const { return m_programFolder; }
    // percorso.txt and Pievario.ini.
    QString settingsFolder() const { return m_settingsFolder; }
    // The first archive, the logo, the user's templates.
    QString dataFolder() const { return m_dataFolder; }
    // The help, the templates and their fragments, the delivered archive.
    QString deliveredFolder() const { return m_deliveredFolder; }

    // percorso.txt of this computer.
    QString pathFile() const;
    // The archive a first start makes: archivio.mdb in the data folder.
    QString firstArchive() const { return m_dataFolder + archiveName(); }
    QString deliveredArchive() const { return m_deliveredFolder + deliveredArchiveName(); }
    // Installed: the folder of the technician's own templates, modelli/ in the
    // data folder; portable: none (empty), the templates are beside the programs.
    QString userTemplatesFolder() const;
    // The template of that file name: installed, the user's own in modelli/
    // when there is one, else the delivered one; portable, the one beside the
    // programs.
    QString templateFile(const QString &name) const;

    // Makes the settings and data folders (installed only; a portable folder
    // exists). Raises SqlError, naming the folder, when one cannot be made.
    void makeFolders() const;
    // Gives the data folder its first archive, copied from the delivered one,
    // unless a file of that name is there: an archive that exists holds a
    // user's data and is never replaced. Raises SqlError when it cannot.
    void makeFirstArchive() const;

private:
    bool m_installed = false;
    QString m_programFolder;
    QString m_settingsFolder;
    QString m_dataFolder;
    QString m_deliveredFolder;
};
