#pragma once

#include "TestArchive.h"

#include <QString>

#include <memory>

class Tform_DB;

// A private copy of the delivered archive with the data module on it, as the
// start-up leaves it: the connection open, every standing query open, form_DB
// set. Removed, with the module, when the object goes.
class FormsArchive
{
public:
    explicit FormsArchive(const QString &computerName = QStringLiteral("PC-PROVA"));
    ~FormsArchive();

    bool isValid() const { return m_valid; }
    Tform_DB &db() const { return *m_db; }

    // Runs a statement on the module's connection.
    void execute(const QString &sql) const;
    // The first column of the first row as text; "<none>" when there is no row.
    QString value(const QString &sql) const;
    // The first column of every row, as text.
    QStringList column(const QString &sql) const;

private:
    TestArchive m_archive;
    std::unique_ptr<Tform_DB> m_db;
    bool m_valid = false;
};
