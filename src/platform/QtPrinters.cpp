#include "QtPrinters.h"

#include <QPrinter>
#include <QPrinterInfo>

bool QtPrinters::available() const
{
    // The PDF check, which has to build a QPrinter, runs only when the system lists no printer at
    // all.
    return systemPrinterAvailable() || pdfOutputAvailable();
}

bool QtPrinters::systemPrinterAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPrinters::pdfOutputAvailable()
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.isValid() && printer.outputFormat() == QPrinter::PdfFormat;
}
