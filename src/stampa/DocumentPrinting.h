#pragma once

class QPrinter;
class ReportDocument;

// Laid-out pages sent to a printer: the whole report, or the pages the printer
// was set to in the printer dialog. The sheet is always the report's own, at the
// orientation of its template.
class DocumentPrinting
{
public:
    DocumentPrinting() = delete;

    // `currentPage` (from 0) is the page printed when the dialog asked for the
    // current page only. False when the printer could not start.
    static bool print(const ReportDocument &document, QPrinter &printer, int currentPage = 0);

    // Sets the printer to the report's sheet, without margins.
    static void prepare(const ReportDocument &document, QPrinter &printer);
};
