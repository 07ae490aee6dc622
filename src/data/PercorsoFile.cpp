#include "PercorsoFile.h"

#include "SqlError.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PercorsoFile {

QString fileName()
{
    return QStringLiteral("percorso.txt");
}

QString archivePathIn(const QString &text)
{
    QString line = text.section(u'\n', 0, 0);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

namespace {

[[noreturn]] void cannotRead(const QString &shown, const QString &reason)
{
    throw SqlError(QStringLiteral("Il file %1 non si può leggere (%2): controllare che esista e che questo utente possa "
                                  "leggerlo, o scegliere l'archivio con «Lavora in Rete».")
                       .arg(shown, reason),
                   SqlError::Kind::CannotOpen);
}

// The file opened for reading when it is a regular file. It is opened without
// waiting, then looked at: a pipe would keep a blocking open (and the program's
// start) waiting for a writer that never comes, and a folder or a device holds
// no path.
int openRegularFile(const QString &filePath, const QString &shown)
{
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        cannotRead(shown, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        cannotRead(shown, QStringLiteral("non è un normale file di testo, ma una cartella, una pipe o un dispositivo"));
    }
    return fd;
}

} // namespace

QString readArchivePath(const QString &filePath)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    const int fd = openRegularFile(filePath, shown);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotRead(shown, file.errorString());
    }
    // A character takes at most four bytes, and the line break two more.
    const QByteArray line = file.readLine(qint64(maxPathLength) * 4 + 3);
    const QString path = archivePathIn(QString::fromUtf8(line));
    if (path.size() > maxPathLength || (!line.endsWith('\n') && !file.atEnd()))
        throw SqlError(QStringLiteral("Il file %1 non indica un archivio: la sua prima riga è più lunga di qualsiasi percorso "
                                      "(più di %2 caratteri). Scegliere l'archivio con «Lavora in Rete», che riscrive il file, "
                                      "o correggerlo a mano.").arg(shown).arg(maxPathLength),
                       SqlError::Kind::CannotOpen);
    return path;
}

bool isServerArchive(const QString &archiveName)
{
    return archiveName.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || archiveName.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString shownName(const QString &archiveName)
{
    if (!isServerArchive(archiveName))
        return archiveName;
    QUrl url(archiveName, QUrl::TolerantMode);
    if (!url.isValid())
        return archiveName.section(u'@', -1); // never show what may stand before '@'
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}

QByteArray contentFor(const QString &archivePath)
{
    return archivePath.toUtf8() + "\r\n";
}

} // namespace PercorsoFile
