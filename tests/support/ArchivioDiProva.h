#pragma once

#include "TwoEngines.h"

#include <QString>
#include <QStringList>

#include <memory>

class Tform_DB;

// The same tests on the file and on a PostgreSQL server: for each test a fresh
// copy of the delivered archive (TwoEngines, by the test's global row "server")
// with the test's fixture, open in a data module.
class ArchivioDiProva
{
public:
    ArchivioDiProva();
    ~ArchivioDiProva();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // A new copy, on the server or on a file as the global row says, with the
    // fixture's statements (in the archive's dialect) run on it; the data
    // module open on it.
    Tform_DB &apri(const QStringList &fixture);
    void chiudi();
    Tform_DB &db() { return *m_db; }

    // Each row's columns joined by '|', "-" for a null.
    QStringList righe(const QString &sql);
    // The first column of the first row; -1 with no row.
    qint64 numero(const QString &sql);

private:
    TwoEngines m_engines;
    std::unique_ptr<Tform_DB> m_db;
    bool m_valid = false;
    QString m_error;
};
