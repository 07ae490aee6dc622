#pragma once

#include <QString>

// Where the export of a report to PDF proposes to write it: the options' folder
// for exported documents (Cartella Esp. Documenti), else the user's home, and a
// file named after the report's title.
class ExportFileName
{
public:
    ExportFileName() = delete;

    // The title as a file name, without the characters a file name cannot hold
    // on this system or on the office's shared folders ( / \ : * ? " < > | and
    // control characters), ".pdf" added. "Stampa.pdf" for a title left empty.
    static QString fromTitle(const QString &title);

    // The path the save dialog starts at: the file in the folder when the folder
    // exists, else in the home folder.
    static QString startPath(const QString &folder, const QString &title);
};
