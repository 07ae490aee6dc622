#pragma once

class ProgressWindow;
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
    // current page only. False when the printer could not start. With a progress
    // window, it is told of each page sent, and "Annulla" there aborts the job.
    static bool print(const ReportDocument &document, QPrinter &printer, int currentPage = 0,
                      ProgressWindow *progress = nullptr);

    // Sets the printer to the report's sheet, without margins.
    static void prepare(const ReportDocument &document, QPrinter &printer);
};
