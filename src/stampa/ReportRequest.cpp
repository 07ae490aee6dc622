/*
 * Turns a computer's TempStampa rows into ReportRequest values, and reads from the process how the
 * program was started. readAll runs the text of selectSql and passes each row to fromRow, which
 * fills the fields through the take overloads and then computes the row's digest. RequestHandOff
 * carries the digest to compare with it, taken from the environment.
 */
#include "ReportRequest.h"

#include "Dataset.h"
#include "RequestDigest.h"
#include "TextHelpers.h"

#include <QDir>

namespace {

// The column's value when it is not null, in the type of the value it replaces.
void take(const Dataset &row, const QString &column, QString &value)
{
    const Field *field = row.fieldByName(column);
    // Only null keeps the starting value: an empty text in FileEsportazione replaces the default
    // file name.
    if (!field->isNull())
        value = field->asString();
}

void take(const Dataset &row, const QString &column, int &value)
{
    const Field *field = row.fieldByName(column);
    if (!field->isNull())
        value = int(field->asInteger());
}

void take(const Dataset &row, const QString &column, bool &value)
{
    const Field *field = row.fieldByName(column);
    if (!field->isNull())
        value = field->asBoolean();
}

} // namespace

QString ReportRequest::selectSql(const QString &computerName)
{
    // The name stands inside a quoted SQL literal, so callers pass it plain and RaddoppiaApici is
    // applied here. Without an ORDER BY, the database decides which of several rows comes first.
    return QStringLiteral("SELECT * FROM TempStampa where NomeComputer = '") + RaddoppiaApici(computerName) + u'\'';
}

std::optional<ReportRequest> ReportRequest::read(Engine &connection, const QString &computerName)
{
    std::vector<ReportRequest> rows = readAll(connection, computerName);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<ReportRequest> ReportRequest::readAll(Engine &connection, const QString &computerName)
{
    Dataset rows(&connection);
    rows.setSql(selectSql(computerName));
    rows.open();
    std::vector<ReportRequest> requests;
    for (rows.first(); !rows.eof(); rows.next())
        requests.push_back(fromRow(rows));
    return requests;
}

ReportRequest ReportRequest::fromRow(const Dataset &row)
{
    ReportRequest request;
    take(row, QStringLiteral("Esportazione"), request.esportazione);
    take(row, QStringLiteral("FileEsportazione"), request.fileEsportazione);
    take(row, QStringLiteral("TipoEsportazione"), request.tipoEsportazione);
    take(row, QStringLiteral("NomeProgramma"), request.nomeProgramma);
    take(row, QStringLiteral("LogoPrimaPagina"), request.logoPrimaPagina);
    take(row, QStringLiteral("NomeReport"), request.nomeReport);
    take(row, QStringLiteral("Query"), request.query);
    take(row, QStringLiteral("Filtro"), request.filtro);
    take(row, QStringLiteral("Setup"), request.setup);
    take(row, QStringLiteral("NomeReportLandscape"), request.nomeReportLandscape);
    take(row, QStringLiteral("PresenzaTestata"), request.presenzaTestata);
    take(row, QStringLiteral("Parametro"), request.parametro);
    // Columns count from 1 and the array from 0: QuerySottoreport1 goes to index 0,
    // QuerySottoreport7 to index 6.
    for (int n = 0; n < subreportCount; ++n)
        take(row, QStringLiteral("QuerySottoreport%1").arg(n + 1), request.querySottoreport[size_t(n)]);
    // The digest reads the row's fields again instead of the request's members, where a null
    // column can no longer be told from a default. Null is passed on as an invalid QVariant.
    request.digest = RequestDigest::of([&row](const RequestDigest::Column &column) {
        const Field *field = row.fieldByName(QLatin1String(column.name));
        if (field->isNull())
            return QVariant();
        switch (column.kind) {
        case RequestDigest::Kind::YesNo: return QVariant(field->asBoolean());
        case RequestDigest::Kind::Integer: return QVariant(field->asInteger());
        case RequestDigest::Kind::Text: break;
        }
        return QVariant(field->asString());
    });
    return request;
}

QString ReportRequest::defaultExportFile()
{
    return QDir::home().filePath(QStringLiteral("prova"));
}

RequestHandOff RequestHandOff::fromProcess(const QStringList &arguments)
{
    RequestHandOff handOff;
    const char *variable = RequestDigest::environmentVariable();
    // Read before the variable is removed. An unset variable gives an empty digest, which means
    // started by hand.
    handOff.digest = qgetenv(variable).trimmed();
    qunsetenv(variable);
    // mid(1) skips the program's own name; the option must match a whole argument exactly.
    handOff.esporta = arguments.mid(1).contains(QLatin1String(exportOption));
    return handOff;
}
