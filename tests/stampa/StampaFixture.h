#pragma once

#include "RequestContext.h"
#include "SqliteEngine.h"
#include "TestArchive.h"

#include <QString>
#include <QVariantMap>

// The program folder of the report program in a test: a private copy of the
// delivered archive with a small parish (its name, its town, a logo) and the six
// faithful of insertSixFaithful, percorso.txt naming that archive, and the
// delivered templates beside it, with the fragments they include. Build it
// after the test platform was reset: it writes into the program folder of the
// platform.
class StampaFixture
{
public:
    static constexpr const char *parishName = "Parrocchia di San Marco";

    StampaFixture();

    bool isValid() const { return m_valid; }
    QString archivePath() const { return m_archive.path(); }
    // A read-write connection of the test's own, to prepare the data.
    SqliteEngine &archive() { return m_connection; }

    // This computer's request as Pievario writes it for a report of the
    // catalogue, for the faithful of that key; then the columns of `changes`
    // (the export columns, say) set on the row. The digest Pievario hands over
    // for the request it wrote (before the changes).
    QByteArray writeCatalogueRequest(int number, qint64 faithful, const QVariantMap &changes = {});
    // The same for the records of a context (this computer's name is set here).
    QByteArray writeCatalogueRequest(int number, RequestContext context, const QVariantMap &changes = {});
    // A request row made only of these columns (NomeComputer this computer's
    // name unless given); the others stay null.
    void writeRequest(const QVariantMap &columns);

    // A file of the program folder.
    static QString programFile(const QString &fileName);
    // The program folder of the platform made ready for the report program:
    // percorso.txt naming `archivePath`, the delivered templates and their
    // fragments. False when a file could not be written.
    static bool installProgramFolder(const QString &archivePath);
    // A template written into the program folder; its full path.
    static QString writeTemplate(const QString &fileName, const QString &xml);
    // The first value of a statement on the archive.
    QVariant scalar(const QString &sql);
    // The parish logo: a small PNG picture.
    static QByteArray logo();

private:
    // The delivered files of a folder of the program folder ("" or "fragments/").
    static bool copyDelivered(const QString &folder, const QString &pattern);

    TestArchive m_archive;
    SqliteEngine m_connection;
    bool m_valid = false;
};
