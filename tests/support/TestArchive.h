#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the delivered archive in a temporary folder, removed with the
// object; each test works on its own copy, never on the program folder's
// archivio.mdb, which a user may have filled.
class TestArchive
{
public:
    TestArchive();

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // The delivered archive as the build makes it: the template
    // archivio-vuoto.mdb of the program folder.
    static QString deliveredPath();
    // A file of the source tree, by its path from the root.
    static QString sourceFile(const QString &relative);

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
};
