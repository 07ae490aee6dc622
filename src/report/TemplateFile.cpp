/*
 * Reads a whole file into memory through POSIX calls, and reports failure as a fault value instead
 * of throwing. The file is opened first, then its type and size are checked on the open
 * descriptor, and only then are its bytes read, under a limit that holds even if the file grows.
 * The bytes are stored only when the reading reached the end, so a fault comes with empty bytes.
 */
#include "TemplateFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor however the reading ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString systemReason(int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("manca il permesso di leggerlo");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Opened without waiting (a FIFO opens at once and is then refused) and judged
// by what was opened, not by the name, so that nothing put in the file's place
// between a look and the reading gets read.
TemplateFile TemplateFile::read(const QString &path)
{
    TemplateFile file;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno must be used before any other system call can overwrite it.
        file.m_fault = errno == ENOENT || errno == ENOTDIR ? Fault::Missing : Fault::Unreadable;
        file.m_errorText = systemReason(errno);
        return file;
    }
    const Descriptor descriptor(fd);
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        file.m_fault = Fault::Unreadable;
        file.m_errorText = systemReason(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.m_fault = Fault::NotARegularFile;
        return file;
    }
    if (status.st_size > maximumSize) {
        file.m_fault = Fault::TooLarge;
        return file;
    }
    // Read to the end, but never past the limit: the file may grow meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // The buffer starts one byte larger than the stated size: a file of 100 bytes leaves one
        // byte free, and the next read returns 0 and ends the loop without enlarging anything.
        if (filled == bytes.size()) {
            if (bytes.size() > maximumSize) {
                file.m_fault = Fault::TooLarge;
                return file;
            }
            // Doubling stops at the limit plus one byte. Filling that last byte proves the file is
            // over the limit, while a file of exactly the limit still passes.
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maximumSize + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.m_fault = Fault::Unreadable;
            file.m_errorText = systemReason(errno);
            return file;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    file.m_bytes = std::move(bytes);
    return file;
}

QString TemplateFile::faultText() const
{
    switch (m_fault) {
    case Fault::None: return QString();
    case Fault::Missing: return QStringLiteral("non esiste.");
    case Fault::NotARegularFile:
        return QStringLiteral("non è un file ordinario (è una cartella, un dispositivo o una coda): si legge solo "
                              "da un file.");
    case Fault::TooLarge:
        return QStringLiteral("è più grande di %1: non può essere un modello di stampa.").arg(megabytes(maximumSize));
    case Fault::Unreadable: return QStringLiteral("non si può aprire: %1.").arg(m_errorText);
    }
    return QString();
}

QString TemplateFile::megabytes(qint64 bytes)
{
    // Whole megabytes, rounded down: 10485760 bytes give "10 MB".
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}
