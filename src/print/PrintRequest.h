#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class Dataset;
class ProgramPlaces;
struct ReportEntry;
struct RequestContext;

// The values of one print request, as the report program reads them from this
// computer's TempStampa row. The columns not named here are never written: they
// stay empty in the row.
struct PrintRequest
{
    int logoPrimaPagina = 2;
    QString nomeReport;
    // Empty (not null) for a report without a landscape template.
    QString nomeReportLandscape;
    QString query;
    // Written only when the report has them.
    std::optional<QString> querySottoreport1;
    std::optional<QString> querySottoreport2;
    bool filtro = false;
    bool setup = true;
    bool presenzaTestata = true;
    QString nomeComputer;

    // The request for a report, naming the templates 'places' finds.
    static PrintRequest forReport(const ReportEntry &entry, const RequestContext &context, const ProgramPlaces &places);

    // Sets the columns of the row being appended to the request table, in the
    // order the dispatcher always wrote them.
    void writeTo(Dataset &row) const;

    // The digest of the row as this request writes it (the columns it does not
    // write left null), which the report program checks the row it reads against.
    QByteArray digest() const;

private:
    // The columns written, in the order the dispatcher always wrote them.
    QList<QPair<QString, QVariant>> columnValues() const;
};
