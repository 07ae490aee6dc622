#pragma once

#include "PgServer.h"
#include "TestArchive.h"

#include <QString>

#include <memory>

// The archive of a test that runs on both engines: each time a fresh copy of
// the delivered archive, a file in a temporary folder or a database on a
// PostgreSQL server of the test's own, as the test's global row says.
class TwoEngines
{
public:
    // The global rows "file" and "server" (the bool column "server"), for the
    // test's initTestCase_data().
    static void addRows();

    // Starts the server and puts a model of the delivered archive on it; false
    // with error() when it cannot.
    bool prepare();
    QString error() const { return m_error; }

    // A fresh copy for the current global row: the file's path or the
    // database's URI. The file stays until the next copy or the object's end.
    QString freshArchive();

private:
    PgServer m_server;
    std::unique_ptr<TestArchive> m_file;
    int m_databases = 0;
    QString m_error;
};
