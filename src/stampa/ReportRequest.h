#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class Dataset;
class Engine;

// This computer's print request, as the report program reads it from its row of
// TempStampa. A null column leaves the value the program starts with.
struct ReportRequest
{
    static constexpr int subreportCount = 7;
    // The export kinds of the report engine (TipoEsportazioniCrystalReport.Numero):
    // PDF, and for a list its rows as an Excel workbook.
    static constexpr int pdfExport = 3;
    static constexpr int xlsxExport = 4;

    bool esportazione = false;
    QString fileEsportazione = defaultExportFile();
    int tipoEsportazione = pdfExport;
    QString nomeProgramma;
    int logoPrimaPagina = 0;
    QString nomeReport;
    QString query;
    bool filtro = false;
    bool setup = false;
    QString nomeReportLandscape;
    bool presenzaTestata = false;
    QString parametro;
    // The SQL of the sub-reports 1 to 7; empty where the request has none.
    std::array<QString, subreportCount> querySottoreport;

    // Sub-report N (from 0) has data of its own: its SQL is neither null nor empty.
    bool hasSubreport(int index) const { return !querySottoreport.at(size_t(index)).isEmpty(); }

    // The digest of the row as it was read (RequestDigest), which tells whether
    // it is the row Pievario wrote.
    QByteArray digest;

    // The text that selects a computer's request.
    static QString selectSql(const QString &computerName);
    // The first request row of that computer; nothing when it has none.
    static std::optional<ReportRequest> read(Engine &connection, const QString &computerName);
    // Every request row of that computer, in the order the archive gives them.
    static std::vector<ReportRequest> readAll(Engine &connection, const QString &computerName);
    // Where an export goes when the request names no file.
    static QString defaultExportFile();

private:
    // The request of the dataset's current row.
    static ReportRequest fromRow(const Dataset &row);
};

// How the report program was started, which decides what of the archive's
// request it honours. Pievario hands over the digest of the request it wrote:
// only a row with that digest runs, as it asks. Started by hand, without a
// digest, the program shows the request's report in the preview and never
// exports it on its own; a technician's script that wants the unattended export
// of the archive's request says so with "--esporta", which no row can say.
struct RequestHandOff
{
    static constexpr const char *exportOption = "--esporta";

    QByteArray digest;
    bool esporta = false;

    // From the program's arguments (the program's own name first) and its
    // environment, from which the digest is then removed: no program started
    // from here inherits it.
    static RequestHandOff fromProcess(const QStringList &arguments);
};
