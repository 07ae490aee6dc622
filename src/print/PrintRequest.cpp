#include "PrintRequest.h"

#include "Dataset.h"
#include "ProgramPlaces.h"
#include "ReportCatalogue.h"
#include "RequestContext.h"

namespace {

// Allegato B goes out right after the canonical-marriage application, on a
// sheet without the parish header.
constexpr int reportWithoutHeader = 13;

void set(Dataset &row, const char *column, const QVariant &value)
{
    row.fieldByName(QLatin1String(column))->setValue(value);
}

} // namespace

PrintRequest PrintRequest::forReport(const ReportEntry &entry, const RequestContext &context, const ProgramPlaces &places)
{
    PrintRequest request;
    request.logoPrimaPagina = context.logoOnFirstPage ? 1 : 2;
    request.nomeReport = places.templateFile(QString::fromUtf8(entry.templateFile));
    request.nomeReportLandscape =
        entry.landscapeTemplateFile ? places.templateFile(QString::fromUtf8(entry.landscapeTemplateFile)) : QStringLiteral("");
    request.query = ReportCatalogue::mainSql(entry, context);
    request.querySottoreport1 = ReportCatalogue::subreportSql(entry.subReport1, context);
    request.querySottoreport2 = ReportCatalogue::subreportSql(entry.subReport2, context);
    request.filtro = entry.filter;
    request.setup = !context.defaultPrinter;
    request.presenzaTestata = entry.number != reportWithoutHeader;
    request.nomeComputer = context.computerName;
    return request;
}

void PrintRequest::writeTo(Dataset &row) const
{
    set(row, "NomeProgramma", QStringLiteral("Pievario"));
    set(row, "LogoPrimaPagina", logoPrimaPagina);
    set(row, "NomeReport", nomeReport);
    set(row, "Query", query);
    if (querySottoreport1)
        set(row, "QuerySottoreport1", *querySottoreport1);
    if (querySottoreport2)
        set(row, "QuerySottoreport2", *querySottoreport2);
    set(row, "Filtro", filtro);
    set(row, "Setup", setup);
    set(row, "NomeReportLandscape", nomeReportLandscape);
    set(row, "PresenzaTestata", presenzaTestata);
    set(row, "NomeComputer", nomeComputer);
}
