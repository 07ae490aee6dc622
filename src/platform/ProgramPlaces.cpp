#include "ProgramPlaces.h"

#include "PercorsoFile.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString appFolder = QStringLiteral("pievario/");

// An XDG base folder: the variable when it holds an absolute path, else the
// default under the home folder.
QString xdgFolder(const QProcessEnvironment &environment, const QString &variable, const QString &underHome)
{
    const QString set = environment.value(variable);
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return ProgramFolder::withTrailingSlash(QDir::cleanPath(set));
    QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath();
    return ProgramFolder::withTrailingSlash(QDir::cleanPath(home + u'/' + underHome));
}

bool isPortable(const QString &programFolder)
{
    if (QFileInfo::exists(programFolder + PercorsoFile::fileName()))
        return true;
    if (QFileInfo::exists(programFolder + ProgramPlaces::markFileName()))
        return false;
    return QFileInfo(programFolder).isWritable();
}

// The delivered files' folder the package's mark names; the program folder
// itself for a folder without the mark (a copied program folder nobody can write).
QString deliveredFolderOf(const QString &programFolder)
{
    const QString mark = programFolder + ProgramPlaces::markFileName();
    if (!QFileInfo::exists(mark))
        return programFolder;
    const QSettings settings(mark, QSettings::IniFormat);
    const QString named = settings.value(QStringLiteral("Installazione/Consegnati")).toString();
    if (named.isEmpty())
        return programFolder;
    return ProgramFolder::withTrailingSlash(QDir::cleanPath(QDir(programFolder).absoluteFilePath(named)));
}

void makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    // Only this user reads the folders that hold the archive and its settings.
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw SqlError(QStringLiteral("Impossibile creare la cartella %1: controllare che la cartella di casa "
                                      "dell'utente sia scrivibile.")
                           .arg(QDir::toNativeSeparators(folder)));
}

} // namespace

ProgramPlaces ProgramPlaces::current()
{
    return of(Platform::programFolder(), QProcessEnvironment::systemEnvironment());
}

ProgramPlaces ProgramPlaces::of(const QString &programFolder, const QProcessEnvironment &environment)
{
    ProgramPlaces places;
    places.m_programFolder = ProgramFolder::withTrailingSlash(programFolder);
    places.m_installed = !isPortable(places.m_programFolder);
    if (!places.m_installed) {
        places.m_settingsFolder = places.m_dataFolder = places.m_deliveredFolder = places.m_programFolder;
        return places;
    }
    places.m_settingsFolder = xdgFolder(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config")) + appFolder;
    places.m_dataFolder = xdgFolder(environment, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share")) + appFolder;
    places.m_deliveredFolder = deliveredFolderOf(places.m_programFolder);
    return places;
}

QString ProgramPlaces::pathFile() const
{
    return m_settingsFolder + PercorsoFile::fileName();
}

QString ProgramPlaces::userTemplatesFolder() const
{
    return m_installed ? m_dataFolder + QStringLiteral("modelli/") : QString();
}

QString ProgramPlaces::templateFile(const QString &name) const
{
    if (m_installed) {
        const QString own = userTemplatesFolder() + name;
        if (QFileInfo(own).isFile())
            return own;
    }
    return m_deliveredFolder + name;
}

void ProgramPlaces::makeFolders() const
{
    if (!m_installed)
        return;
    makeFolder(m_settingsFolder);
    makeFolder(m_dataFolder);
}

void ProgramPlaces::makeFirstArchive() const
{
    const QString archive = firstArchive();
    if (QFileInfo::exists(archive) || QFileInfo(archive).isSymLink())
        return;
    const QString delivered = deliveredArchive();
    const QString shown = QDir::toNativeSeparators(archive);
    if (!QFileInfo(delivered).isFile())
        throw SqlError(QStringLiteral("Manca l'archivio consegnato %1, da cui nasce il primo archivio %2: "
                                      "reinstallare il programma.")
                           .arg(QDir::toNativeSeparators(delivered), shown),
                       SqlError::Kind::CannotOpen);
    makeFolders();
    // Copied under a name of its own and linked into place, which fails when a
    // file of the archive's name appeared meanwhile: nothing is ever replaced,
    // and no half-copied archive is left under the archive's name.
    const QString partial = archive + QStringLiteral(".nuovo-%1").arg(::getpid());
    QFile::remove(partial);
    bool made = QFile::copy(delivered, partial) && QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    int error = 0;
    if (made && ::link(QFile::encodeName(partial).constData(), QFile::encodeName(archive).constData()) != 0) {
        error = errno;
        // A file system without hard links: renamed, which Qt refuses over a
        // file that exists.
        made = error == EEXIST || QFile::rename(partial, archive);
    }
    QFile::remove(partial);
    if (!made)
        throw SqlError(
            QStringLiteral("Impossibile creare il primo archivio %1 dall'archivio consegnato%2.")
                .arg(shown, error ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error))) : QString()),
            SqlError::Kind::CannotOpen);
}
