/*
 * Chooses the QPrinter a report is printed on and lets the user adjust it. The caller owns what
 * defaultPrinter returns; showDialog works on the caller's printer in place and keeps nothing.
 */
#include "PrinterChoice.h"

#include "Messages.h"
#include "Platform.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

const char *const PrinterChoice::dialogName = "dlgStampante";

std::unique_ptr<QPrinter> PrinterChoice::defaultPrinter()
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    auto printer = system.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                   : std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    if (system.isNull()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir::home().filePath(QStringLiteral("Stampa.pdf")));
    }
    return printer;
}

bool PrinterChoice::showDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QLatin1String(dialogName));
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    // A count of 0 leaves out the page range and current page choices; 12 lets the user pick pages
    // 1 to 12.
    if (pageCount > 0) {
        options |= QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage;
        dialog.setMinMax(1, pageCount);
    }
    // setOptions replaces the dialog's whole option set, so the options are gathered first.
    dialog.setOptions(options);
    return Platform::messages().execModal(dialog) == QDialog::Accepted;
}
