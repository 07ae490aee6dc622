/*
 * Turns a catalogue entry and the current context into the values of one request row.
 * columnValues() is the single list of what is written: writeTo() sets the row from it and
 * digest() computes from the same list, so the two cannot disagree on a column or a value. A
 * column added to the request therefore belongs there.
 */
#include "PrintRequest.h"

#include "Dataset.h"
#include "ProgramPlaces.h"
#include "ReportCatalogue.h"
#include "RequestContext.h"
#include "RequestDigest.h"

namespace {

// Allegato B goes out right after the canonical-marriage application, on a
// sheet without the parish header.
constexpr int reportWithoutHeader = 13;

} // namespace

PrintRequest PrintRequest::forReport(const ReportEntry &entry, const RequestContext &context, const ProgramPlaces &places)
{
    PrintRequest request;
    // Coded as a number, not a flag: 1 with the logo on the first page, 2 without.
    request.logoPrimaPagina = context.logoOnFirstPage ? 1 : 2;
    request.nomeReport = places.templateFile(QString::fromUtf8(entry.templateFile));
    request.nomeReportLandscape =
        entry.landscapeTemplateFile ? places.templateFile(QString::fromUtf8(entry.landscapeTemplateFile)) : QStringLiteral("");
    request.query = ReportCatalogue::mainSql(entry, context);
    request.querySottoreport1 = ReportCatalogue::subreportSql(entry.subReport1, context);
    request.querySottoreport2 = ReportCatalogue::subreportSql(entry.subReport2, context);
    request.filtro = entry.filter;
    // The opposite of the context's flag: set when the default printer is not to be used.
    request.setup = !context.defaultPrinter;
    request.presenzaTestata = entry.number != reportWithoutHeader;
    request.nomeComputer = context.computerName;
    return request;
}

QList<QPair<QString, QVariant>> PrintRequest::columnValues() const
{
    QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("NomeProgramma"), QStringLiteral("Pievario")},
        {QStringLiteral("LogoPrimaPagina"), logoPrimaPagina},
        {QStringLiteral("NomeReport"), nomeReport},
        {QStringLiteral("Query"), query},
    };
    // A missing sub-report leaves its column out of the list altogether, so writeTo() does not
    // touch it and digest() sees a null, not an empty text.
    if (querySottoreport1)
        values.append({QStringLiteral("QuerySottoreport1"), *querySottoreport1});
    if (querySottoreport2)
        values.append({QStringLiteral("QuerySottoreport2"), *querySottoreport2});
    values.append({{QStringLiteral("Filtro"), filtro},
                   {QStringLiteral("Setup"), setup},
                   {QStringLiteral("NomeReportLandscape"), nomeReportLandscape},
                   {QStringLiteral("PresenzaTestata"), presenzaTestata},
                   {QStringLiteral("NomeComputer"), nomeComputer}});
    return values;
}

// The row must already be open for appending: this only sets fields, and posting or cancelling is
// left to the caller.
void PrintRequest::writeTo(Dataset &row) const
{
    for (const auto &[column, value] : columnValues())
        row.fieldByName(column)->setValue(value);
}

QByteArray PrintRequest::digest() const
{
    const QList<QPair<QString, QVariant>> values = columnValues();
    // RequestDigest asks for the columns it wants and each is looked up by its exact name, so the
    // order of columnValues() does not matter here.
    return RequestDigest::of([&values](const RequestDigest::Column &column) {
        for (const auto &[name, value] : values) {
            if (name == QLatin1String(column.name))
                return value;
        }
        return QVariant(); // never written: the row keeps it null
    });
}
