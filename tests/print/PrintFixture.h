#pragma once

#include "TestArchive.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class Tform_DB;

// A data module on a private copy of the delivered archive, as the start-up
// leaves it: every standing query open and the print dispatcher installed. The
// archive holds a small parish: three faithful, two marriages, notice rows of
// this computer and of another one. TableFedeli shows the person, and
// TableFedeliMatrimoni the couple's marriage. Build it after the test platform
// was reset: it takes the computer name and the program folder from there.
class PrintFixture
{
public:
    // The couple's marriage joins the person (first spouse) and the spouse.
    static constexpr qint64 person = 42;
    static constexpr qint64 spouse = 43;
    static constexpr qint64 otherPerson = 44;
    static constexpr qint64 otherPersonsSpouse = 45;
    static constexpr qint64 marriage = 7;
    static constexpr qint64 otherMarriage = 8;
    static constexpr const char *otherComputer = "ALTRO-PC";

    PrintFixture();
    ~PrintFixture();

    bool isValid() const { return m_valid; }
    Tform_DB &db() { return *m_db; }
    QString archivePath() const { return m_archive.path(); }

    // TableFedeli or TableFedeliMatrimoni on one record, as the windows leave them.
    void showFaithful(qint64 id);
    void showMarriage(qint64 id);
    // An option of the opzioni row, read again by TableOpzioni.
    void setOption(const QString &column, bool on);

    // The request rows of a computer, every column by name; a null column is a
    // null QVariant.
    QList<QVariantMap> requestRows(const QString &computer);
    int requestCount();
    // The rows of a statement run on the data module's connection, the given
    // columns of each joined by '|'.
    QStringList rows(const QString &sql, const QStringList &columns);

    // An executable "Stampa" in the test's program folder, so the dispatcher finds one.
    static void createReportProgram();

private:
    TestArchive m_archive;
    std::unique_ptr<Tform_DB> m_db;
    bool m_valid = false;
};
