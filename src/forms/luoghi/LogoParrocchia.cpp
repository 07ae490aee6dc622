/*
 * Turns picture files into the bitmap bytes kept as the parish logo, and writes those bytes back
 * out to a file. Reading goes from the extension to a format, then to a loaded image, then through
 * toBitmap, which flattens and encodes it. Failures come back as an empty array or false with a
 * message for the user, so 'error' must point to a string.
 */
#include "LogoParrocchia.h"

#include "TextHelpers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace LogoParrocchia {

namespace {

// Null for Kind::Other, which fromFile turns away before it asks for a format.
const char *readerFormat(Kind kind)
{
    switch (kind) {
    case Kind::Bitmap: return "BMP";
    case Kind::Jpeg: return "JPG";
    case Kind::Png: return "PNG";
    case Kind::Other: break;
    }
    return nullptr;
}

QString shownName(const QString &fileName)
{
    return QStringLiteral("«") + QFileInfo(fileName).fileName() + QStringLiteral("»");
}

} // namespace

Kind kindOfFile(const QString &fileName)
{
    const QString extension = EstensioneFile(fileName).toLower();
    if (extension == QLatin1String("bmp"))
        return Kind::Bitmap;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return Kind::Jpeg;
    if (extension == QLatin1String("png"))
        return Kind::Png;
    return Kind::Other;
}

QByteArray fromFile(const QString &fileName, QString *error)
{
    const Kind kind = kindOfFile(fileName);
    if (kind == Kind::Other) {
        *error = QStringLiteral("Il file ") + shownName(fileName)
            + QStringLiteral(" non è un'immagine bmp, jpg, jpeg o png: scegliere un'immagine di uno di questi tipi.");
        return {};
    }
    QImage picture;
    if (!picture.load(fileName, readerFormat(kind))) {
        *error = QStringLiteral("Il file ") + shownName(fileName) + QStringLiteral(" non contiene un'immagine ")
            + QString::fromLatin1(readerFormat(kind)) + QStringLiteral(" leggibile: scegliere un'altra immagine.");
        return {};
    }
    return toBitmap(picture);
}

bool saveAs(const QByteArray &logo, const QString &fileName, QString *error)
{
    // Empty or damaged bytes give a null picture, which is tested again below to tell an
    // unreadable logo from a file that could not be written.
    const QImage picture = QImage::fromData(logo);
    const char *format = fileName.right(3).toLower() == QLatin1String("jpg") ? "JPG" : "BMP";
    if (!picture.isNull() && picture.save(fileName, format))
        return true;
    *error = picture.isNull()
        ? QStringLiteral("Il logo salvato nell'archivio non è un'immagine leggibile: caricarlo di nuovo con «Carica da File».")
        : QStringLiteral("Impossibile scrivere il file ") + fileName
            + QStringLiteral(": controllare che la cartella esista e che vi si possa scrivere, oppure scegliere un'altra cartella.");
    return false;
}

QByteArray toBitmap(const QImage &picture)
{
    // A new QImage has undefined contents, so it is filled before anything is drawn. The format
    // has no alpha channel: a transparent pixel leaves the white as it is, and a half-transparent
    // one blends with it.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    // The painter has to let go of the image before the image is saved.
    painter.end();
    QByteArray bytes;
    // The buffer writes straight into 'bytes', so the encoding needs no file on disk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    opaque.save(&buffer, "BMP");
    return bytes;
}

} // namespace LogoParrocchia
