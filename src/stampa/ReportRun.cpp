#include "ReportRun.h"

#include "Clock.h"
#include "Dataset.h"
#include "DatasetReportData.h"
#include "ExportFileName.h"
#include "Messages.h"
#include "PageProducer.h"
#include "PdfExporter.h"
#include "PercorsoFile.h"
#include "Platform.h"
#include "PrinterChoice.h"
#include "ProgramPlaces.h"
#include "ProgressWindow.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportInput.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"
#include "SqlError.h"
#include "StandardError.h"
#include "StatementWatch.h"
#include "SubreportBinding.h"
#include "TemplateParser.h"
#include "TfrmFiltro.h"
#include "XlsxExporter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

const QString programCaption = QStringLiteral("Stampa");
const QString dateParameter = QStringLiteral("Data");

// The hourglass while the run reads and lays out; the normal pointer again
// when it ends, and while the filter window waits for the user.
void showBusy()
{
    if (qGuiApp && !QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void showIdle()
{
    if (qGuiApp && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

// The statements of the run: the progress window once one lasts, its "Annulla"
// and the limit of a statement's time, by the program's clock.
class ReportRun::Watch : public StatementWatch
{
public:
    int limitMs() const override { return statementLimitMs; }
    void starting() override
    {
        m_started = Platform::clock().now();
        // The wait before the window shows counts from each statement; an
        // "Annulla" pressed meanwhile holds for the rest of the run.
        if (!m_window.isVisible() && !m_window.stopped())
            m_window.start();
    }
    bool keepGoing() override
    {
        if (m_started.msecsTo(Platform::clock().now()) > statementLimitMs) {
            m_timedOut = true;
            return false;
        }
        return m_window.readingData();
    }
    void finish() { m_window.finish(); }
    bool cancelled() const { return m_window.stopped(); }
    bool timedOut() const { return m_timedOut; }

private:
    ProgressWindow m_window;
    QDateTime m_started;
    bool m_timedOut = false;
};

ReportRun::ReportRun(RequestHandOff handOff)
    : m_handOff(std::move(handOff)), m_computerName(Platform::computerName()), m_watch(std::make_unique<Watch>())
{
}

ReportRun::~ReportRun()
{
    m_producer.reset();
    showIdle();
}

ReportRun::Outcome ReportRun::start()
{
    Outcome outcome = Outcome::Failed;
    try {
        outcome = run();
    } catch (const SqlError &e) {
        // A statement stopped with "Annulla" ends the run as the layout's does.
        if (m_watch->cancelled()) {
            m_watch->finish();
            outcome = Outcome::Ended;
        } else if (m_watch->timedOut())
            fail(QStringLiteral("La stampa \"%1\" si è fermata: un'istruzione sull'archivio è durata più di %2 minuti "
                                "ed è stata interrotta. Restringere i dati con il filtro, o far controllare il testo SQL "
                                "della stampa al tecnico della parrocchia.")
                     .arg(reportName())
                     .arg(statementLimitMs / 60000));
        else
            fail(e.message());
    } catch (const std::exception &e) {
        fail(standardErrorText(e));
    } catch (...) {
        fail(unknownErrorText());
    }
    showIdle();
    return outcome;
}

ReportRun::Outcome ReportRun::run()
{
    if (!readArchivePath())
        return Outcome::Ended;
    showBusy();
    openArchive();
    if (!readRequest())
        return Outcome::Ended;
    readExportOptions();
    openSubreportData();
    if (!filter())
        return Outcome::Ended;
    openMainData();
    openTemplate();
    choosePrinter();
    applyOrientation();
    if (!m_request.esportazione) {
        startPreview();
        return Outcome::Preview;
    }
    const bool exported = exportReport();
    release();
    return exported ? Outcome::Exported : Outcome::Ended;
}

int ReportRun::exitCode(Outcome outcome)
{
    return outcome == Outcome::Failed ? 1 : 0;
}

void ReportRun::fail(const QString &message)
{
    m_errorMessage = message;
    m_watch->finish();
    showIdle();
    if (m_requestRead && m_request.esportazione) {
        std::fprintf(stderr, "Stampa: %s\n", message.toLocal8Bit().constData());
        return;
    }
    Platform::messages().error(message, programCaption);
}

bool ReportRun::readArchivePath()
{
    const QString percorso = ProgramPlaces::current().pathFile();
    if (!QFile::exists(percorso))
        return false;
    // Only the first line is read: a file that is no path at all is told at once.
    const QString line = PercorsoFile::readArchivePath(percorso);
    if (line.isEmpty())
        throw SqlError(QStringLiteral("Il file %1 non indica l'archivio: la prima riga è vuota.").arg(percorso));
    m_archivePath = line;
    return true;
}

void ReportRun::openArchive()
{
    m_connection.setStatementWatch(m_watch.get());
    m_connection.open(m_archivePath, Engine::Mode::ReadOnly);
    // On a server the session itself is read-only: every statement runs in a
    // read-only transaction that is undone after it, so the server refuses
    // whatever would write; the check refuses the functions that reach beyond
    // reading. The file's check reads the file's own catalogue.
    if (m_connection.isServer())
        m_check.openServer();
    else
        m_check.open(m_archivePath);
}

bool ReportRun::readRequest()
{
    const std::vector<ReportRequest> rows = ReportRequest::readAll(m_connection, m_computerName);
    if (rows.empty())
        return false;
    if (m_handOff.digest.isEmpty()) {
        m_request = rows.front();
        m_request.esportazione = m_handOff.esporta;
    } else {
        // Another row under this computer's name may stand beside Pievario's:
        // only the one Pievario wrote, unchanged, runs.
        const auto written =
            std::find_if(rows.cbegin(), rows.cend(), [this](const ReportRequest &row) { return row.digest == m_handOff.digest; });
        if (written == rows.cend())
            throw ReportError(QStringLiteral(
                "Stampa non esegue la stampa: la richiesta di stampa è stata modificata nell'archivio dopo che "
                "Pievario l'ha scritta (il modello, le istruzioni SQL o il file di esportazione non sono più quelli "
                "chiesti da questo computer). Può averla cambiata un altro computer o un trigger aggiunto "
                "all'archivio: far controllare l'archivio al tecnico della parrocchia, poi ripetere la stampa."));
        m_request = *written;
    }
    m_requestRead = true;
    return true;
}

ReportRun::Data ReportRun::openData(const QString &sql)
{
    m_check.requireReading(sql, reportName());
    Data data;
    data.dataset = std::make_unique<Dataset>(&m_connection);
    data.dataset->setSql(sql);
    data.dataset->open();
    data.view = std::make_unique<DatasetReportData>(*data.dataset);
    m_watch->finish();
    return data;
}

void ReportRun::readExportOptions()
{
    const Data options = openData(QStringLiteral("SELECT CartellaEsportazioneDocumenti FROM opzioni"));
    if (!options.dataset->isEmpty())
        m_exportFolder = options.dataset->fieldByName(QStringLiteral("CartellaEsportazioneDocumenti"))->asString();
    // An archive made before the kind was delivered has no row for it.
    const Data kinds = openData(QStringLiteral("SELECT Numero FROM TipoEsportazioniCrystalReport WHERE Attivo = true "
                                               "AND Numero = %1")
                                    .arg(ReportRequest::xlsxExport));
    m_workbookKind = !kinds.dataset->isEmpty();
}

bool ReportRun::offersWorkbook() const
{
    return m_workbookKind && m_template && m_template->isList();
}

QString ReportRun::reportName() const
{
    const QString name = QFileInfo(m_request.nomeReport).fileName();
    return name.isEmpty() ? m_request.nomeReport : name;
}

void ReportRun::openSubreportData()
{
    // The logo, with the parish's name, town and diocese and the title of who
    // signs: every template prints its header and signature from "Subreportx"
    // sub-reports, whatever the request sends.
    m_logo = openData(QStringLiteral("SELECT Parrocchia.Logo, Parrocchia.RagioneSociale, Comuni.Comune, "
                                     "Diocesi.Descrizione AS Diocesi, ParrocchiaFirma.TitoloFirmatario FROM "
                                     "((Parrocchia LEFT JOIN Comuni ON Parrocchia.Comune_Id = Comuni.ID) LEFT JOIN "
                                     "Diocesi ON Parrocchia.Diocesi_Id = Diocesi.id) LEFT JOIN ParrocchiaFirma ON "
                                     "ParrocchiaFirma.Parrocchia_Id = Parrocchia.Id"));
    for (int n = 0; n < ReportRequest::subreportCount; ++n) {
        if (m_request.hasSubreport(n))
            m_subreports[size_t(n)] = openData(m_request.querySottoreport[size_t(n)]);
    }
    m_filtroConfermato = true;
}

bool ReportRun::filter()
{
    if (!m_request.filtro)
        return true;
    // The filter window reads the request's own SQL: checked before it does.
    m_check.requireReading(m_request.query, reportName());
    showIdle();
    TfrmFiltro frmFiltro(m_connection);
    frmFiltro.setQueryStampa(m_request.query);
    Platform::messages().execModal(frmFiltro);
    m_watch->finish();
    m_filtroConfermato = frmFiltro.FiltroConfermato();
    m_condizioneFiltro = frmFiltro.CondizioneFiltro();
    if (!m_filtroConfermato)
        return false;
    showBusy();
    return true;
}

QString ReportRun::mainSql() const
{
    return QStringLiteral("Select * from (") + m_request.query + QStringLiteral(")") + m_condizioneFiltro;
}

void ReportRun::openMainData()
{
    m_main = openData(mainSql());
}

void ReportRun::openTemplate()
{
    m_template = std::make_unique<ReportTemplate>(
        TemplateParser::readFile(m_request.nomeReport, ProgramPlaces::current().deliveredFolder()));
}

void ReportRun::choosePrinter()
{
    m_printer = PrinterChoice::defaultPrinter();
    m_printer->setPageOrientation(m_template->page().orientation);
    if (m_request.setup)
        PrinterChoice::showDialog(*m_printer);
}

// Landscape chosen for a report laid out upright: the report's landscape
// template takes its place, with the printer as chosen.
void ReportRun::applyOrientation()
{
    if (m_printer->pageLayout().orientation() != QPageLayout::Landscape
        || m_template->page().orientation == QPageLayout::Landscape)
        return;
    if (m_request.nomeReportLandscape.isEmpty())
        throw ReportError(QStringLiteral("La stampa \"%1\" non ha un modello per il foglio orizzontale: "
                                         "scegliere l'orientamento verticale.")
                              .arg(m_template->title()));
    m_template = std::make_unique<ReportTemplate>(
        TemplateParser::readFile(m_request.nomeReportLandscape, ProgramPlaces::current().deliveredFolder())
            .withOrientation(QPageLayout::Landscape));
}

QVector<const ReportDataSet *> ReportRun::subreportData() const
{
    QVector<const ReportDataSet *> data;
    for (const Data &subreport : m_subreports)
        data.append(subreport.view.get());
    return data;
}

ReportInput ReportRun::input() const
{
    ReportInput input;
    input.main = m_main.view.get();
    if (m_template->parameters().contains(dateParameter))
        input.parameters.insert(dateParameter, m_request.parametro);
    if (m_request.hasSubreport(0) || m_request.presenzaTestata)
        input.subreports = SubreportBinding::bind(m_template->subreportNames(), m_logo.view.get(), subreportData());
    input.printDate = Platform::clock().today();
    return input;
}

bool ReportRun::layOut()
{
    ReportLayout layout(*m_template, input());
    ProgressWindow progress;
    std::optional<ReportDocument> document = layout.keepPages(&progress);
    progress.finish();
    if (!document)
        return false;
    m_document = std::make_unique<ReportDocument>(std::move(*document));
    return true;
}

void ReportRun::startPreview()
{
    auto layout = std::make_unique<ReportLayout>(*m_template, input());
    m_document = std::make_unique<ReportDocument>(layout->resources());
    m_producer = std::make_unique<PageProducer>(std::move(layout), *m_document);
    m_producer->layOutFirstPages();
}

// Page by page, straight from the data to the file: no page is kept. A kind
// that does not fit the report writes nothing: a certificate asked for as a
// workbook is told, not written as a PDF under a workbook's name.
bool ReportRun::exportReport()
{
    const int kind = m_request.tipoEsportazione;
    if (kind != ReportRequest::pdfExport && kind != ReportRequest::xlsxExport)
        throw ReportError(QStringLiteral("Il formato di esportazione %1 non è disponibile: si può esportare in "
                                         "PDF (formato %2) e, per un elenco, in Excel (formato %3).")
                              .arg(kind)
                              .arg(ReportRequest::pdfExport)
                              .arg(ReportRequest::xlsxExport));
    const QString refused = ExportFileName::refusal(m_request.fileEsportazione);
    if (!refused.isEmpty())
        throw ReportError(refused);
    ProgressWindow progress;
    bool written = false;
    if (kind == ReportRequest::xlsxExport) {
        written = XlsxExporter::write(*m_template, input(), m_request.fileEsportazione, &progress);
    } else {
        ReportLayout layout(*m_template, input());
        written = PdfExporter::write(layout, m_request.fileEsportazione, &progress);
        m_pagesExported = layout.pagesDone();
    }
    progress.finish();
    return written;
}

void ReportRun::release()
{
    m_main = Data();
    m_logo = Data();
    for (Data &subreport : m_subreports)
        subreport = Data();
    m_check.close();
    m_connection.close();
}

std::unique_ptr<ReportDocument> ReportRun::takeDocument()
{
    return std::move(m_document);
}

std::unique_ptr<PageProducer> ReportRun::takeProducer()
{
    return std::move(m_producer);
}

std::unique_ptr<QPrinter> ReportRun::takePrinter()
{
    return std::move(m_printer);
}
