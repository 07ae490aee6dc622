#pragma once

#include "ReportRequest.h"
#include "ArchiveEngine.h"
#include "StatementCheck.h"

#include <QString>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

class Dataset;
class DatasetReportData;
class PageProducer;
class QPrinter;
class ReportDataSet;
class ReportDocument;
class ReportTemplate;
struct ReportInput;

// One run of the report program, from this computer's request to the laid-out
// report: the archive named by percorso.txt opened read-only, the request read,
// the data opened, the filter window when the request asks for it, the template
// and the printer chosen, the sub-reports bound and the pages laid out. It ends
// with the pages ready for the preview window, with the report exported, or
// without a report. Each step can be taken on its own by a test, in this order.
class ReportRun
{
public:
    enum class Outcome {
        // Nothing to print: no percorso.txt, no request, the filter cancelled, the
        // layout or the export stopped with "Annulla".
        Ended,
        // An error, already shown to the user (or written out in export mode).
        Failed,
        // The report written to the request's export file.
        Exported,
        // The pages are ready for the preview window.
        Preview,
    };

    explicit ReportRun(RequestHandOff handOff = {});
    ~ReportRun();
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    // The longest one statement of the run may last: 5 minutes. A statement
    // that lasts shows the progress window, whose "Annulla" stops it.
    static constexpr int statementLimitMs = 5 * 60 * 1000;

    // Every step in order; an error is shown through Platform::messages() (in
    // export mode written to standard error) and ends the run.
    Outcome start();
    // The exit code of the program for an outcome.
    static int exitCode(Outcome outcome);

    // The steps, each raising SqlError or ReportError on a fault.
    // The archive's path from percorso.txt in the program folder; false when there is no such file.
    bool readArchivePath();
    void openArchive();
    // False when no request carries this computer's name. Raises ReportError
    // when Pievario handed over a digest and no row of this computer has it.
    // Without a digest nor "--esporta" the request is shown, never exported.
    bool readRequest();
    // The options' folder for exported documents, where the preview's export
    // starts, and whether the archive offers the export of a list to a workbook.
    void readExportOptions();
    // The parish logo and the sub-report data the request names.
    void openSubreportData();
    // The filter window, when the request asks for it; false when the user left it without confirming.
    bool filter();
    void openMainData();
    void openTemplate();
    void choosePrinter();
    // The landscape template, when landscape was chosen for a report that has one.
    void applyOrientation();
    // The data, the parameter and the sub-reports' data, as the template will receive them.
    ReportInput input() const;
    // The pages laid out and kept, all at once; false when the user stopped it
    // with "Annulla" in the progress window.
    bool layOut();
    // The pages for the preview: the first ones laid out now, the others by the
    // producer while the preview is shown. The data stay open for it.
    void startPreview();
    // The report written to the request's export file in the request's kind: a
    // PDF laid out page by page, or a list's rows as a workbook; false, and no
    // file, when the user stopped it.
    bool exportReport();
    int pagesExported() const { return m_pagesExported; }
    // The data sets and the connection are let go; the pages stay.
    void release();

    QString computerName() const { return m_computerName; }
    // The connection the run and its filter window read through.
    Engine &connection() { return m_connection; }
    QString archivePath() const { return m_archivePath; }
    const ReportRequest &request() const { return m_request; }
    QString exportFolder() const { return m_exportFolder; }
    // The report is a list and the archive's export kinds offer the workbook.
    bool offersWorkbook() const;
    // The text the main data were read with.
    QString mainSql() const;
    QString condizioneFiltro() const { return m_condizioneFiltro; }
    bool filtroConfermato() const { return m_filtroConfermato; }
    const ReportTemplate *reportTemplate() const { return m_template.get(); }
    QPrinter *printer() const { return m_printer.get(); }
    const ReportDocument *document() const { return m_document.get(); }
    // What the preview window takes over.
    std::unique_ptr<ReportDocument> takeDocument();
    std::unique_ptr<QPrinter> takePrinter();
    // What lays out the rest of the preview's pages; it reads this run's data,
    // so the run must outlive it.
    std::unique_ptr<PageProducer> takeProducer();
    // The message of the error that ended the run.
    QString errorMessage() const { return m_errorMessage; }

private:
    // A query of the run and its view as report data.
    struct Data
    {
        std::unique_ptr<Dataset> dataset;
        std::unique_ptr<DatasetReportData> view;
    };

    Outcome run();
    void fail(const QString &message);
    // The data of a statement, once the check found that it only reads.
    Data openData(const QString &sql);
    // The report as the messages name it: its template's file name.
    QString reportName() const;
    QVector<const ReportDataSet *> subreportData() const;

    class Watch;

    RequestHandOff m_handOff;
    QString m_computerName;
    // Before the connection, which it watches: it goes after it.
    std::unique_ptr<Watch> m_watch;
    QString m_archivePath;
    ArchiveEngine m_connection;
    StatementCheck m_check;
    bool m_requestRead = false;
    ReportRequest m_request;
    QString m_exportFolder;
    bool m_workbookKind = false;
    bool m_filtroConfermato = false;
    QString m_condizioneFiltro;
    Data m_logo;
    std::array<Data, ReportRequest::subreportCount> m_subreports;
    Data m_main;
    std::unique_ptr<ReportTemplate> m_template;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<ReportDocument> m_document;
    std::unique_ptr<PageProducer> m_producer;
    QString m_errorMessage;
    int m_pagesExported = 0;
};
