#pragma once

#include <QString>

// Where the export of a report proposes to write it: the options' folder for
// exported documents (Cartella Esp. Documenti), else the user's home, and a
// file named after the report's title, with the extension of the export's kind.
class ExportFileName
{
public:
    ExportFileName() = delete;

    // The title as a file name, without the characters a file name cannot hold
    // on this system or on the office's shared folders ( / \ : * ? " < > | and
    // control characters), the extension added ("pdf": ".pdf"). "Stampa.pdf"
    // for a title left empty.
    static QString fromTitle(const QString &title, const QString &extension = QStringLiteral("pdf"));

    // The path the save dialog starts at: the file in the folder when the folder
    // exists, else in the home folder.
    static QString startPath(const QString &folder, const QString &title,
                             const QString &extension = QStringLiteral("pdf"));

    // The chosen file with the extension added when it does not end with it.
    static QString withExtension(const QString &chosen, const QString &extension);

    // Why an export may not write this path, as the message that tells the user;
    // empty when it may. Refused: a path that is there and is no regular file
    // (a folder, a device, a pipe, a link, which would take the export
    // elsewhere), and a path under a folder of the system (/etc, /usr, /dev…),
    // where no document of the parish belongs.
    static QString refusal(const QString &path);
};
