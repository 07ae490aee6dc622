#pragma once

#include <QString>

#include <array>
#include <optional>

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

    // The text that selects a computer's request.
    static QString selectSql(const QString &computerName);
    // The first request row of that computer; nothing when it has none.
    static std::optional<ReportRequest> read(Engine &connection, const QString &computerName);
    // Where an export goes when the request names no file.
    static QString defaultExportFile();
};
