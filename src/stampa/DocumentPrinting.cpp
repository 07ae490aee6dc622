/*
 * Paints the pages of a laid-out report on a printer. The sheet is set first, then the printer's
 * range is turned into page indexes from 0, and each page is painted in turn, with the progress
 * window able to stop the job between pages.
 */
#include "DocumentPrinting.h"

#include "ProgressWindow.h"
#include "ReportDocument.h"
#include "ReportPainter.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

void DocumentPrinting::prepare(const ReportDocument &document, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(document.title());
}

bool DocumentPrinting::print(const ReportDocument &document, QPrinter &printer, int currentPage, ProgressWindow *progress)
{
    // Nothing to print counts as success, and the clamps below need a last index of at least 0.
    if (document.pageCount() == 0)
        return true;
    // Must come before painter.begin, since the sheet of the first page is fixed when painting
    // starts.
    prepare(document, printer);
    int first = 0;
    int last = document.pageCount() - 1;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        // The dialog counts pages from 1. With 10 pages, a range from 3 to 12 gives first 2 and
        // last 9; the lower bound of the second clamp keeps last from falling before first.
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
        break;
    case QPrinter::CurrentPage:
        first = last = std::clamp(currentPage, 0, last);
        break;
    case QPrinter::AllPages:
    case QPrinter::Selection: break;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int index = first; index <= last; ++index) {
        // begin already opens the first page, so a new one is asked for only between pages;
        // otherwise a blank sheet would come out.
        if (index > first)
            printer.newPage();
        ReportPainter::paintPage(painter, document, index);
        if (progress && !progress->pageSent(index - first + 1, last - first + 1)) {
            printer.abort();
            painter.end();
            // A stop by the user is not a failure, so it returns true.
            return true;
        }
    }
    return painter.end();
}
