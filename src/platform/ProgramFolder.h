#pragma once

#include <QString>

// The program folder: where the programs, percorso.txt, the delivered archive,
// the report templates and the help file live. Always ends with '/', so that a
// file name is simply appended.
class ProgramFolder
{
public:
    virtual ~ProgramFolder() = default;

    virtual QString path() const = 0;
    QString filePath(const QString &fileName) const { return path() + fileName; }

    // The folder with exactly one trailing '/'.
    static QString withTrailingSlash(const QString &folder);
};
