#pragma once

#include "ReportInput.h"

#include <QDialog>

#include <functional>
#include <memory>

class PageProducer;
class PageView;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QKeyEvent;
class QToolButton;
class ProgressWindow;
class ReportDocument;
class ReportTemplate;

// The report on screen, the window of the report program: the pages with zoom
// and page navigation, a button that prints on the printer already chosen
// (a PDF file the user names, when the printer is Qt's PDF output) and a small
// one beside it that changes the printer through the printer dialog, one that
// exports the report to a PDF file and, for a list, one that exports its rows
// to an Excel workbook. Closing it ends the program.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // The zoom box's entries that follow the window rather than a fixed zoom.
    static const char *const pageWidthEntry;
    static const char *const wholePageEntry;

    // The window keeps the document and the printer of the run.
    PreviewWindow(std::unique_ptr<ReportDocument> document, std::unique_ptr<QPrinter> printer,
                  QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // What lays out the document's other pages while the window is shown:
    // the pages join the view as they come, "di 12…" tells the count is not
    // final yet, and printing and exporting wait for the last page.
    void setProducer(std::unique_ptr<PageProducer> producer);
    PageProducer *producer() const { return m_producer.get(); }

    // The options' folder for exported documents, where "Esporta PDF" starts.
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    QString exportFolder() const { return m_exportFolder; }

    // The person the document is about ("D'Agostino Maria"), whose name the
    // offered PDF file carries after the document's; empty for a list.
    void setPersonName(const QString &person) { m_personName = person; }

    // The list whose rows "Esporta Excel" writes: the run's template and data,
    // which must outlive the window. Until it is given the button is hidden.
    void setWorkbookSource(const ReportTemplate *report, const ReportInput &input);

    // Maximised, in front, at 100%.
    void showReport();

    const ReportDocument &document() const { return *m_document; }
    QPrinter &printer() { return *m_printer; }
    PageView *pageView() const { return m_view; }

    // "Stampa": all the pages on the printer already chosen.
    void printClick();
    // The small button beside it: the printer dialog, then the print on the
    // printer and the pages chosen there.
    void choosePrinterClick();
    void exportClick();
    void exportWorkbookClick();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    // Chooses an entry of the zoom box by its text ("150%", "Pagina intera").
    void setZoomText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *toolButton(const char *name, const QString &text, const QIcon &icon, const QString &tip);
    QWidget *buildToolBar();
    // The file the user chooses for an export of that kind; empty when cancelled.
    QString chooseExportFile(const QString &caption, const QString &extension, const QString &filter);
    // The pages sent to the printer under the progress window; for Qt's PDF
    // output, to the file the user names when 'askFile'.
    void sendToPrinter(bool askFile);
    void showPrinterName();
    // An export under the progress window; a fault told in a message.
    void runExport(const std::function<void(ProgressWindow &)> &write);
    void pageChanged(int index);
    void zoomChanged(int percent);
    void zoomChosen(int index);
    void spnPaginaChanged(int value);
    void pagesChanged();

    std::unique_ptr<ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PageProducer> m_producer;
    PageView *m_view;
    QToolButton *m_btnStampa = nullptr;
    QToolButton *m_btnStampante = nullptr;
    QToolButton *m_btnEsporta = nullptr;
    QToolButton *m_btnExcel = nullptr;
    QToolButton *m_btnPrima = nullptr;
    QToolButton *m_btnPrecedente = nullptr;
    QToolButton *m_btnSuccessiva = nullptr;
    QToolButton *m_btnUltima = nullptr;
    QSpinBox *m_spnPagina = nullptr;
    QLabel *m_lblPagine = nullptr;
    QComboBox *m_cmbZoom = nullptr;
    QString m_exportFolder;
    QString m_personName;
    const ReportTemplate *m_workbookReport = nullptr;
    ReportInput m_workbookInput;
};
