#pragma once

#include "PgServer.h"
#include "TestArchive.h"

#include <QString>
#include <QStringList>

#include <memory>

class Tform_DB;

// The same tests on the file and on a PostgreSQL server: a server of the
// test's own holding the delivered archive as a model, and for each test a
// fresh copy of it (a file or a database of that server) with the test's
// fixture, open in a data module.
class ArchivioDiProva
{
public:
    ArchivioDiProva();
    ~ArchivioDiProva();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // A new copy, on the server or on a file, with the fixture's statements
    // (in the archive's dialect) run on it; the data module open on it.
    Tform_DB &apri(bool server, const QStringList &fixture);
    void chiudi();
    Tform_DB &db() { return *m_db; }

    // Each row's columns joined by '|', "-" for a null.
    QStringList righe(const QString &sql);
    // The first column of the first row; -1 with no row.
    qint64 numero(const QString &sql);

private:
    PgServer m_server;
    std::unique_ptr<TestArchive> m_archive;
    std::unique_ptr<Tform_DB> m_db;
    int m_databases = 0;
    bool m_valid = false;
    QString m_error;
};
