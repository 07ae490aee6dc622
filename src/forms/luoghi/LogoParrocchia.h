#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// The parish logo as the archive keeps it: the bytes of a Windows bitmap file
// (BMP), whatever file the picture came from, so that the editor and the
// printed documents read one form.
namespace LogoParrocchia {

// What the name of a picture file says it holds, by its extension in any case;
// "jpeg" counts as "jpg".
enum class Kind { Bitmap, Jpeg, Png, Other };
Kind kindOfFile(const QString &fileName);

// The picture of a file, read as its extension names, as bitmap bytes. Empty,
// with 'error' saying what to do, when the file is not such a picture.
QByteArray fromFile(const QString &fileName, QString *error);

// Writes the logo under 'fileName': a JPEG file when the name's last three
// characters are "jpg" in any case, a bitmap file otherwise. False, with
// 'error' saying what to do, when it cannot be written.
bool saveAs(const QByteArray &logo, const QString &fileName, QString *error);

// The picture as bitmap bytes; what is transparent in it turns white, the
// paper the logo is printed on.
QByteArray toBitmap(const QImage &picture);

} // namespace LogoParrocchia
