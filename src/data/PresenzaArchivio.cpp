#include "PresenzaArchivio.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <unistd.h>

namespace PresenzaArchivio {

namespace {

// One descriptor per archive for the whole process: POSIX drops every lock a
// process holds on a file as soon as it closes any descriptor of that file.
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

int apri(const QString &archive)
{
    return ::open(QFile::encodeName(key(archive) + QStringLiteral("-presenze")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

struct flock primoByte(short tipo)
{
    struct flock lock = {};
    lock.l_type = tipo;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

} // namespace

void annuncia(const QString &archive)
{
    QMutexLocker locked(&mutex);
    Presenza &p = presenze[key(archive)];
    if (p.aperture++ > 0)
        return;
    p.fd = apri(archive);
    if (p.fd < 0)
        return;
    // Refused only while a restore replaces the archive: the opening goes on.
    struct flock lock = primoByte(F_RDLCK);
    ::fcntl(p.fd, F_SETLK, &lock);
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

bool altriPresenti(const QString &archive)
{
    QMutexLocker locked(&mutex);
    const auto found = presenze.constFind(key(archive));
    // Without an opening of its own this process holds no lock on the file, so
    // a descriptor of its own for the question may be closed after it.
    const bool proprio = found != presenze.constEnd() && found->fd >= 0;
    const int fd = proprio ? found->fd : apri(archive);
    if (fd < 0)
        return false;
    struct flock lock = primoByte(F_WRLCK);
    const bool altri = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    if (!proprio)
        ::close(fd);
    return altri;
}

} // namespace PresenzaArchivio
