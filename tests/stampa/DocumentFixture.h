#pragma once

#include "TestArchive.h"

#include <QString>

#include <memory>

class Dataset;
class Tform_DB;

// The parish archive the documents are printed from, behind a data module as
// the start-up leaves it (every standing query open, the print dispatcher
// installed), and the program folder of the report program beside it. Its rows
// are listed at the top of DocumentFixture.cpp. Filled, every register of the
// persons and every column of the marriage hold a value; empty, the same rows
// keep only what the windows require (surname, name and sex of a person, the
// two spouses of the marriage, the notice's text) and every other column is
// null. The parish and its clergy are the same in both. Build it after the
// test platform was reset: it takes the computer name and the program folder
// from there.
class DocumentFixture
{
public:
    enum class Filling { Full, Empty };

    // Maria Rossi: baptised, first communion, confirmed; second spouse of the marriage.
    static constexpr qint64 person = 1;
    // Luca Verdi: baptised; first spouse of the marriage.
    static constexpr qint64 spouse = 2;
    // Giovanni Bianchi, deceased.
    static constexpr qint64 deceased = 3;
    static constexpr qint64 marriage = 1;

    explicit DocumentFixture(Filling filling);
    ~DocumentFixture();

    bool isValid() const { return m_valid; }
    Tform_DB &db() { return *m_db; }

    // The person a report keyed on the faithful prints: the deceased for the
    // death certificate, Maria Rossi for every other one.
    static qint64 personPrintedBy(int number);
    // TableFedeli on the person the report prints and TableFedeliMatrimoni on
    // the marriage, as the editors leave them when they print.
    void showRecordsOf(int number);
    // The person the reports keyed on the faithful print from now on, in place
    // of personPrintedBy's.
    void printPerson(qint64 id) { m_printed = id; }
    // The option StampanteDefault: off, the report program shows the printer dialog.
    void setDefaultPrinter(bool on);
    // This computer's request, as the dispatcher wrote it, turned into an
    // export of the report to a PDF file.
    void exportRequestTo(const QString &fileName);

private:
    void fill(Filling filling);
    void show(Dataset *query, const QString &sql);

    TestArchive m_archive;
    std::unique_ptr<Tform_DB> m_db;
    bool m_valid = false;
    qint64 m_printed = 0;
};
