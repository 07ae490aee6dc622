/*
 * Puts a laid-out report in a window with a tool bar for paging, zooming, printing and exporting.
 * Page and zoom commands go to the PageView, whose signals come back to pageChanged() and
 * zoomChanged(); these alone bring the page box, the arrows and the zoom box up to date, with
 * signals blocked so that the change does not echo. A PageProducer may still be adding pages to
 * the shared document: its signals all lead to pagesChanged(), which refreshes the view first and
 * then the tool bar. Printing and both exports choose a file or printer first, then work under a
 * progress window.
 */
#include "PreviewWindow.h"

#include "DocumentPrinting.h"
#include "ExportFileName.h"
#include "Messages.h"
#include "PageProducer.h"
#include "PageView.h"
#include "PdfExporter.h"
#include "Platform.h"
#include "PrinterChoice.h"
#include "ProgramIcons.h"
#include "ProgressWindow.h"
#include "ReportDocument.h"
#include "StandardError.h"
#include "SuggestedPdfName.h"
#include "XlsxExporter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <new>

namespace {

// Each step is also the data of its entry in the zoom box. Steps must stay above 0, because
// zoomChosen() reads 0 and negative data as the two entries that fit the window.
const int zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// The title of the message boxes. chooseExportFile() has a parameter of the same name that hides
// it, and reaches this one as ::caption.
const QString caption = QStringLiteral("Stampa");

QIcon icon(const char *name)
{
    return programIcon(QLatin1String(name));
}

} // namespace

// These texts are both the label shown and the key that setZoomText() looks up, so changing one
// also changes what callers must pass.
const char *const PreviewWindow::pageWidthEntry = "Larghezza pagina";
const char *const PreviewWindow::wholePageEntry = "Pagina intera";

// Neither the document nor the printer may be null: the title, the page count and the printer's
// tool tip are read from them during construction.
PreviewWindow::PreviewWindow(std::unique_ptr<ReportDocument> document, std::unique_ptr<QPrinter> printer,
                             QWidget *parent)
    : QDialog(parent), m_document(std::move(document)), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(m_document->title() + QStringLiteral(" - Stampa"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    m_view = new PageView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(m_view, 1);
    // Connected after buildToolBar(), because the slots use its widgets, and before setDocument(),
    // whose pageChanged signal gives the page box and the arrows their first state.
    connectGuarded(m_view, &PageView::pageChanged, this, &PreviewWindow::pageChanged);
    connectGuarded(m_view, &PageView::zoomChanged, this, &PreviewWindow::zoomChanged);
    m_view->setDocument(m_document.get());
    resize(900, 700);
}

PreviewWindow::~PreviewWindow()
{
    // The producer writes into the document: it goes first.
    m_producer.reset();
}

// Replaces any earlier producer; a null one just removes it. The three signals share one slot
// because it reads the whole state afresh from the document and the producer.
void PreviewWindow::setProducer(std::unique_ptr<PageProducer> producer)
{
    m_producer = std::move(producer);
    if (!m_producer)
        return;
    connectGuarded(m_producer.get(), &PageProducer::pagesChanged, this, &PreviewWindow::pagesChanged);
    connectGuarded(m_producer.get(), &PageProducer::finished, this, &PreviewWindow::pagesChanged);
    connectGuarded(m_producer.get(), &PageProducer::failed, this, &PreviewWindow::pagesChanged);
    // Called by hand for the pages laid out before the signals were connected.
    pagesChanged();
    // While the window is hidden the producer waits, and showReport() starts it.
    if (isVisible())
        m_producer->start();
}

void PreviewWindow::pagesChanged()
{
    const int count = m_document->pageCount();
    const bool complete = m_document->isComplete();
    // No more pages come after a failed turn: the count is not shown as growing.
    const bool coming = !complete && !(m_producer && m_producer->hasFailed());
    m_view->pagesChanged();
    // The view has already moved to a valid page, so a shrinking range does not change the box:
    // from page 9 of 12 to a document of 4, the view goes to index 3 and the box to 4 before the
    // range becomes 1 to 4. The count may be 0 when the layout has just started again, hence the
    // lower limit of 1.
    m_spnPagina->setRange(1, std::max(1, count));
    m_lblPagine->setText(coming ? QStringLiteral("di %1…").arg(count) : QStringLiteral("di %1").arg(count));
    // Printing and PDF export need every page and the final footers, so a document left incomplete
    // by a failed turn keeps them disabled. The Excel button is left alone, as its rows do not
    // come from the pages.
    m_btnStampa->setEnabled(complete);
    m_btnStampante->setEnabled(complete);
    m_btnEsporta->setEnabled(complete);
    // Repeated now that the box has its new range, since setValue() clamps to whatever range is in
    // force.
    pageChanged(m_view->page());
}

// The button starts as a child of the window; adding it to the row in buildToolBar() hands it over
// to the bar.
QToolButton *PreviewWindow::toolButton(const char *name, const QString &text, const QIcon &buttonIcon,
                                       const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(buttonIcon);
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// Creates the widgets, lays them out and connects them last, so that filling the boxes does not
// call slots before the view has its document.
QWidget *PreviewWindow::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 6, 2);
    m_btnStampa = toolButton("btnStampa", QStringLiteral("Stampa"), icon("stampa"), QStringLiteral("Stampa il documento (Ctrl+P)"));
    // Must follow the button's text, because setText() replaces the shortcut with the text's
    // mnemonic, or with none.
    m_btnStampa->setShortcut(QKeySequence::Print);
    m_btnStampante = new QToolButton(this);
    m_btnStampante->setObjectName(QStringLiteral("btnStampante"));
    m_btnStampante->setText(QStringLiteral("▾"));
    // The visible text is just an arrow, so screen readers need a name of their own.
    m_btnStampante->setAccessibleName(QStringLiteral("Scegli la stampante"));
    m_btnStampante->setToolTip(QStringLiteral("Scegli un'altra stampante, o le pagine da stampare"));
    m_btnStampante->setAutoRaise(true);
    m_btnStampante->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Needs m_btnStampa to exist, and replaces the general tool tip given to it above with one for
    // the current printer.
    showPrinterName();
    m_btnEsporta = toolButton("btnEsporta", QStringLiteral("Esporta PDF"), icon("esporta"), QStringLiteral("Salva il documento in un file PDF"));
    m_btnExcel = toolButton("btnEsportaExcel", QStringLiteral("Esporta Excel"), icon("esporta"),
                            QStringLiteral("Salva le righe dell'elenco in un foglio di calcolo (.xlsx), che si apre "
                                           "con Excel o LibreOffice"));
    m_btnExcel->hide();
    m_btnPrima = toolButton("btnPrima", QStringLiteral("Prima"), icon("prima"), QStringLiteral("Prima pagina"));
    m_btnPrecedente = toolButton("btnPrecedente", QStringLiteral("Indietro"), icon("indietro"), QStringLiteral("Pagina precedente (PgSu)"));
    m_btnSuccessiva = toolButton("btnSuccessiva", QStringLiteral("Avanti"), icon("avanti"), QStringLiteral("Pagina successiva (PgGiù)"));
    m_btnUltima = toolButton("btnUltima", QStringLiteral("Ultima"), icon("ultima"), QStringLiteral("Ultima pagina"));
    m_spnPagina = new QSpinBox(bar);
    m_spnPagina->setObjectName(QStringLiteral("spnPagina"));
    m_spnPagina->setRange(1, std::max(1, m_document->pageCount()));
    // Without this, typing 12 would go to page 1 first; now the value is reported when the entry
    // is confirmed or the box loses focus.
    m_spnPagina->setKeyboardTracking(false);
    m_lblPagine = new QLabel(QStringLiteral("di %1").arg(m_document->pageCount()), bar);
    m_lblPagine->setObjectName(QStringLiteral("lblPagine"));
    m_cmbZoom = new QComboBox(bar);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    for (int step : zoomSteps)
        m_cmbZoom->addItem(QStringLiteral("%1%").arg(step), step);
    // Data 0 and -1 mark the entries whose zoom zoomChosen() computes from the size of the view at
    // that moment.
    m_cmbZoom->addItem(QString::fromUtf8(pageWidthEntry), 0);
    m_cmbZoom->addItem(QString::fromUtf8(wholePageEntry), -1);

    row->addWidget(m_btnStampa);
    row->addWidget(m_btnStampante);
    row->addWidget(m_btnEsporta);
    row->addWidget(m_btnExcel);
    row->addSpacing(24);
    row->addWidget(m_btnPrima);
    row->addWidget(m_btnPrecedente);
    row->addWidget(new QLabel(QStringLiteral("Pagina"), bar));
    row->addWidget(m_spnPagina);
    row->addWidget(m_lblPagine);
    row->addWidget(m_btnSuccessiva);
    row->addWidget(m_btnUltima);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("Zoom"), bar));
    row->addWidget(m_cmbZoom);
    row->addStretch(1);

    connectGuarded(m_btnStampa, &QToolButton::clicked, this, &PreviewWindow::printClick);
    connectGuarded(m_btnStampante, &QToolButton::clicked, this, &PreviewWindow::choosePrinterClick);
    connectGuarded(m_btnEsporta, &QToolButton::clicked, this, &PreviewWindow::exportClick);
    connectGuarded(m_btnExcel, &QToolButton::clicked, this, &PreviewWindow::exportWorkbookClick);
    connectGuarded(m_btnPrima, &QToolButton::clicked, this, &PreviewWindow::firstPage);
    connectGuarded(m_btnPrecedente, &QToolButton::clicked, this, &PreviewWindow::previousPage);
    connectGuarded(m_btnSuccessiva, &QToolButton::clicked, this, &PreviewWindow::nextPage);
    connectGuarded(m_btnUltima, &QToolButton::clicked, this, &PreviewWindow::lastPage);
    connectGuarded(m_spnPagina, &QSpinBox::valueChanged, this, &PreviewWindow::spnPaginaChanged);
    // activated fires for the user's choice only, so the index that zoomChanged() sets does not
    // come back as a new choice.
    connectGuarded(m_cmbZoom, &QComboBox::activated, this, &PreviewWindow::zoomChosen);
    return bar;
}

void PreviewWindow::showReport()
{
    // The whole screen also where no window manager maximises windows.
    if (const QScreen *place = screen())
        setGeometry(place->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
    m_view->setZoom(100);
    // setZoom() emits nothing when the view is already at 100%, its initial zoom, and the box
    // would stay on its first entry, 25%.
    zoomChanged(m_view->zoom());
    // PgUp, PgDn, Home and End are handled by the view, so it needs the focus for them to work at
    // once.
    m_view->setFocus();
    if (m_producer)
        m_producer->start();
}

// Escape would reject the window, and with it end the program and throw the
// report away: in the preview it does nothing. The window closes from its
// close box.
void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewWindow::pageChanged(int index)
{
    // Without the blocker the box would call spnPaginaChanged() and so setPage(), and a view
    // scrolled to the middle of a page would jump to that page's top.
    const QSignalBlocker blocker(m_spnPagina);
    // The view counts pages from 0 and the box from 1: index 0 shows as 1, with the two backward
    // buttons disabled.
    m_spnPagina->setValue(index + 1);
    m_btnPrima->setEnabled(index > 0);
    m_btnPrecedente->setEnabled(index > 0);
    m_btnSuccessiva->setEnabled(index + 1 < m_view->pageCount());
    m_btnUltima->setEnabled(index + 1 < m_view->pageCount());
}

void PreviewWindow::firstPage()
{
    m_view->setPage(0);
}

// No range check is needed in the paging slots: setPage() clamps, so -1 becomes 0 and a page past
// the end becomes the last.
void PreviewWindow::previousPage()
{
    m_view->setPage(m_view->page() - 1);
}

void PreviewWindow::nextPage()
{
    m_view->setPage(m_view->page() + 1);
}

void PreviewWindow::lastPage()
{
    m_view->setPage(m_view->pageCount() - 1);
}

void PreviewWindow::spnPaginaChanged(int value)
{
    m_view->setPage(value - 1);
}

void PreviewWindow::zoomChanged(int percent)
{
    const QSignalBlocker blocker(m_cmbZoom);
    // The view's zoom lies between 10 and 400, so it cannot match the 0 or -1 of the fitting
    // entries. A fitted zoom of 121 finds no entry and is shown as the placeholder "121%"; one of
    // exactly 100 selects "100%".
    const int found = m_cmbZoom->findData(percent);
    if (found >= 0) {
        m_cmbZoom->setCurrentIndex(found);
        return;
    }
    m_cmbZoom->setCurrentIndex(-1);
    m_cmbZoom->setPlaceholderText(QStringLiteral("%1%").arg(percent));
}

void PreviewWindow::zoomChosen(int index)
{
    const int value = m_cmbZoom->itemData(index).toInt();
    if (value > 0)
        m_view->setZoom(value);
    else if (value == 0)
        m_view->setZoom(m_view->pageWidthZoom());
    else
        m_view->setZoom(m_view->wholePageZoom());
}

// Calls zoomChosen() directly, because selecting an entry from code does not emit activated. A
// text that is not in the box is ignored.
void PreviewWindow::setZoomText(const QString &text)
{
    const int index = m_cmbZoom->findText(text);
    if (index >= 0)
        zoomChosen(index);
}

void PreviewWindow::printClick()
{
    // The printer object is kept between prints, so a page range chosen earlier in the printer
    // dialog would otherwise still apply.
    m_printer->setPrintRange(QPrinter::AllPages);
    sendToPrinter(true);
}

void PreviewWindow::choosePrinterClick()
{
    // The printer is prepared here for the dialog, and again in sendToPrinter(), since the user
    // may have switched to another one in between. Cancelling the dialog prints nothing.
    DocumentPrinting::prepare(*m_document, *m_printer);
    if (!PrinterChoice::showDialog(*m_printer, m_document->pageCount(), this))
        return;
    showPrinterName();
    // A file chosen in the dialog is the one written.
    sendToPrinter(false);
}

void PreviewWindow::showPrinterName()
{
    const bool pdf = m_printer->outputFormat() == QPrinter::PdfFormat;
    m_btnStampa->setToolTip(pdf ? QStringLiteral("Stampa il documento in un file PDF (Ctrl+P)")
                                : QStringLiteral("Stampa il documento su %1 (Ctrl+P)").arg(m_printer->printerName()));
}

void PreviewWindow::sendToPrinter(bool askFile)
{
    // Read at each print, not kept, because the printer dialog can change the output format.
    const bool pdf = m_printer->outputFormat() == QPrinter::PdfFormat;
    if (pdf && askFile) {
        const QString fileName = chooseExportFile(QStringLiteral("Stampa in PDF"), QStringLiteral("pdf"),
                                                  QStringLiteral("Documento PDF (*.pdf)|*.pdf"));
        // An empty name means that the user cancelled or that the name was not accepted; the
        // printer's file name then stays as it was.
        if (fileName.isEmpty())
            return;
        m_printer->setOutputFileName(fileName);
    }
    DocumentPrinting::prepare(*m_document, *m_printer);
    ProgressWindow progress(this);
    const bool started = DocumentPrinting::print(*m_document, *m_printer, m_view->page(), &progress);
    // Closes the progress before an error box can open over it.
    progress.finish();
    if (!started) {
        Platform::messages().error(
            pdf ? QStringLiteral("Il file \"%1\" non si è potuto scrivere.")
                      .arg(QDir::toNativeSeparators(m_printer->outputFileName()))
                : QStringLiteral("La stampante \"%1\" non ha potuto iniziare la stampa.").arg(m_printer->printerName()),
            caption);
    } else if (pdf) {
        SuggestedPdfName::rememberFolderOf(m_printer->outputFileName());
    }
}

// Keeps the report by pointer and assigns the input to a member of its own. Passing nullptr hides
// the button again.
void PreviewWindow::setWorkbookSource(const ReportTemplate *report, const ReportInput &input)
{
    m_workbookReport = report;
    m_workbookInput = input;
    m_btnExcel->setVisible(report != nullptr);
}

// Builds a name from the title and the person, offers it in the remembered folder, then checks
// what the user chose. The result is empty when the dialog is cancelled, the path is refused or a
// replacement is declined, so callers need just one test before they write.
QString PreviewWindow::chooseExportFile(const QString &caption, const QString &extension, const QString &filter)
{
    const QString name = SuggestedPdfName::documentName(m_document->title(), m_personName);
    const QString folder = SuggestedPdfName::rememberedFolder(m_exportFolder);
    const QString offered = SuggestedPdfName::freePath(ExportFileName::startPath(folder, name, extension));
    const QString chosen = Platform::messages().chooseFile({FileChoice::SaveFile, caption, offered, filter});
    if (chosen.isEmpty())
        return chosen;
    // The dialog asked about the name as typed; the extension added may name
    // another file, which is not replaced without asking either.
    const QString path = ExportFileName::withExtension(chosen, extension);
    // An empty refusal means the path is acceptable; otherwise its text is the message shown.
    const QString refused = ExportFileName::refusal(path);
    if (!refused.isEmpty()) {
        Platform::messages().error(refused, caption);
        return QString();
    }
    if (path != chosen && QFileInfo::exists(path)
        && !Platform::messages().question(
            QStringLiteral("Il file %1 esiste già: sostituirlo?").arg(QDir::toNativeSeparators(path)), ::caption))
        return QString();
    return path;
}

// Whatever the export raises (a file that cannot be written, data the
// workbook cannot hold, a fault of the program) is told in the standard error
// box once the progress window is gone.
void PreviewWindow::runExport(const std::function<void(ProgressWindow &)> &write)
{
    // The progress window lives inside the guarded body, so an exception skips finish() and
    // destroys the window while unwinding, before the error is reported.
    guarded([&] {
        ProgressWindow progress(this);
        write(progress);
        progress.finish();
    });
}

void PreviewWindow::exportClick()
{
    const QString fileName = chooseExportFile(QStringLiteral("Esporta in PDF"), QStringLiteral("pdf"),
                                              QStringLiteral("Documento PDF (*.pdf)|*.pdf"));
    if (fileName.isEmpty())
        return;
    // The folder is remembered after the write, so an export that raises an error leaves the
    // earlier folder in place.
    runExport([&](ProgressWindow &progress) {
        PdfExporter::write(*m_document, fileName, &progress);
        SuggestedPdfName::rememberFolderOf(fileName);
    });
}

// The rows come from the data, not from the pages: the export need not wait
// for the last page.
void PreviewWindow::exportWorkbookClick()
{
    // The method is public and can be called while the button is hidden, so the template may still
    // be null here.
    if (!m_workbookReport)
        return;
    const QString fileName = chooseExportFile(QStringLiteral("Esporta in Excel"), QStringLiteral("xlsx"),
                                              QStringLiteral("Cartella di lavoro Excel (*.xlsx)|*.xlsx"));
    if (!fileName.isEmpty())
        runExport([&](ProgressWindow &progress) {
            XlsxExporter::write(*m_workbookReport, m_workbookInput, fileName, &progress);
        });
}
