#include "PresenzaArchivio.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PresenzaArchivio {

namespace {

// One descriptor per archive for the whole process, holding the read lock of
// all its openings.
struct Presenza
{
    int fd = -1;
    int aperture = 0;
};

QMutex mutex;
QHash<QString, Presenza> presenze;

QString key(const QString &archive)
{
    return QFileInfo(archive).absoluteFilePath();
}

QByteArray nativePath(const QString &archive)
{
    return QFile::encodeName(file(archive));
}

// The permissions a new presence file gets: read and write for whoever may
// write in the folder (the owner, the group, everyone), whatever the umask, so
// that each user who shares the archive can open it and lock it.
mode_t sharedMode(const QString &archive)
{
    struct stat folder = {};
    mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    if (::stat(QFile::encodeName(QFileInfo(key(archive)).absolutePath()).constData(), &folder) == 0) {
        if (folder.st_mode & S_IWGRP)
            mode |= S_IWGRP;
        if (folder.st_mode & S_IWOTH)
            mode |= S_IWOTH;
    }
    return mode;
}

// Opens the file, creating it when it is missing; 'flags' O_RDONLY or O_RDWR.
int apri(const QString &archive, int flags)
{
    const QByteArray path = nativePath(archive);
    int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    fd = ::open(path.constData(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? ::open(path.constData(), flags | O_CLOEXEC) : fd;
    ::fchmod(fd, sharedMode(archive));
    return fd;
}

int lock(int fd, short type, bool wait)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Whether another open file holds a lock that an exclusive one would meet.
bool lockedByOthers(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Opened for reading and locked for reading, waiting while a restore holds it.
int present(const QString &archive)
{
    const int fd = apri(archive, O_RDONLY);
    if (fd >= 0)
        lock(fd, F_RDLCK, true);
    return fd;
}

// The descriptor still names the file beside the archive.
bool sameFile(int fd, const QString &archive)
{
    struct stat open = {}, named = {};
    return ::fstat(fd, &open) == 0 && ::stat(nativePath(archive).constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

} // namespace

QString file(const QString &archive)
{
    return key(archive) + QStringLiteral("-presenze");
}

void annuncia(const QString &archive)
{
    QMutexLocker locked(&mutex);
    Presenza &p = presenze[key(archive)];
    if (p.aperture++ > 0)
        return;
    p.fd = present(archive);
}

void ritira(const QString &archive)
{
    QMutexLocker locked(&mutex);
    const auto found = presenze.find(key(archive));
    if (found == presenze.end() || --found->aperture > 0)
        return;
    if (found->fd >= 0)
        ::close(found->fd);
    presenze.erase(found);
}

void controlla(const QString &archive)
{
    QMutexLocker locked(&mutex);
    const auto found = presenze.find(key(archive));
    if (found == presenze.end() || (found->fd >= 0 && sameFile(found->fd, archive)))
        return;
    const int fd = present(archive);
    if (fd < 0)
        return;
    if (found->fd >= 0)
        ::close(found->fd);
    found->fd = fd;
}

bool altriPresenti(const QString &archive)
{
    QMutexLocker locked(&mutex);
    const int fd = apri(archive, O_RDONLY);
    if (fd < 0)
        return false;
    // This process's own lock steps aside for the question.
    const auto found = presenze.constFind(key(archive));
    const int own = found != presenze.constEnd() ? found->fd : -1;
    if (own >= 0)
        lock(own, F_UNLCK, false);
    const bool others = lockedByOthers(fd);
    if (own >= 0)
        lock(own, F_RDLCK, true);
    ::close(fd);
    return others;
}

Esclusiva::Esclusiva(const QString &archive) : m_archive(key(archive))
{
    QMutexLocker locked(&mutex);
    m_fd = apri(m_archive, O_RDWR);
    if (m_fd < 0) {
        m_motivo = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const auto found = presenze.constFind(m_archive);
    if (found != presenze.constEnd() && found->fd >= 0)
        lock(found->fd, F_UNLCK, false);
    if (lock(m_fd, F_WRLCK, false) == 0) {
        m_esito = Esito::Presa;
        return;
    }
    m_esito = errno == EAGAIN || errno == EACCES ? Esito::AltriPresenti : Esito::Impossibile;
    m_motivo = QString::fromLocal8Bit(std::strerror(errno));
    ::close(std::exchange(m_fd, -1));
    if (found != presenze.constEnd() && found->fd >= 0)
        lock(found->fd, F_RDLCK, true);
}

Esclusiva::~Esclusiva()
{
    QMutexLocker locked(&mutex);
    if (m_fd < 0)
        return;
    ::close(m_fd);
    const auto found = presenze.find(m_archive);
    if (found == presenze.end())
        return;
    // The restore may have replaced the file too: the own presence follows it.
    if (found->fd >= 0 && sameFile(found->fd, m_archive)) {
        lock(found->fd, F_RDLCK, true);
        return;
    }
    if (found->fd >= 0)
        ::close(found->fd);
    found->fd = present(m_archive);
}

} // namespace PresenzaArchivio
