#include "ReportRun.h"

#include "Clock.h"
#include "Dataset.h"
#include "DatasetReportData.h"
#include "Messages.h"
#include "PercorsoFile.h"
#include "PageProducer.h"
#include "PdfExporter.h"
#include "Platform.h"
#include "PrinterChoice.h"
#include "ProgressWindow.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportInput.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"
#include "SqlError.h"
#include "SubreportBinding.h"
#include "TemplateParser.h"
#include "TfrmFiltro.h"
#include "XlsxExporter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

#include <cstdio>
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

ReportRun::ReportRun() : m_computerName(Platform::computerName())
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
        fail(e.message());
    } catch (const ReportError &e) {
        fail(e.message());
    } catch (const std::exception &e) {
        fail(QString::fromLocal8Bit(e.what()));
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
    showIdle();
    if (m_requestRead && m_request.esportazione) {
        std::fprintf(stderr, "Stampa: %s\n", message.toLocal8Bit().constData());
        return;
    }
    Platform::messages().error(message, programCaption);
}

bool ReportRun::readArchivePath()
{
    const QString percorso = Platform::programFolder() + PercorsoFile::fileName();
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
    m_connection.open(m_archivePath, Engine::Mode::ReadOnly);
    // On a server the session itself is read-only: every statement runs in a
    // read-only transaction that is undone after it, so the server refuses
    // whatever would write. The file's check reads the file's own catalogue.
    if (!m_connection.isServer())
        m_check.open(m_archivePath);
}

bool ReportRun::readRequest()
{
    std::optional<ReportRequest> request = ReportRequest::read(m_connection, m_computerName);
    if (!request)
        return false;
    m_request = *request;
    m_requestRead = true;
    return true;
}

ReportRun::Data ReportRun::openData(const QString &sql)
{
    if (!m_connection.isServer())
        m_check.requireReading(sql, reportName());
    Data data;
    data.dataset = std::make_unique<Dataset>(&m_connection);
    data.dataset->setSql(sql);
    data.dataset->open();
    data.view = std::make_unique<DatasetReportData>(*data.dataset);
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
    showIdle();
    TfrmFiltro frmFiltro(m_connection);
    frmFiltro.setQueryStampa(m_request.query);
    Platform::messages().execModal(frmFiltro);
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
    m_template = std::make_unique<ReportTemplate>(TemplateParser::readFile(m_request.nomeReport));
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
        TemplateParser::readFile(m_request.nomeReportLandscape).withOrientation(QPageLayout::Landscape));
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
