#pragma once

#include <QString>

class LayoutProgress;
class ReportDocument;
class ReportLayout;

// Writes laid-out pages to a PDF file through QPdfWriter, one PDF page per
// page, the fonts embedded and the pictures stored without loss. The file
// appears only once it is complete: it is written aside and put in its place
// at the end, so a failure or a stop leaves any earlier file of that name as it
// was and no half-written one. Raises ReportError when the file cannot be written.
class PdfExporter
{
public:
    // Kept pages; false, and no file, when `progress` stopped it.
    static bool write(const ReportDocument &document, const QString &fileName, LayoutProgress *progress = nullptr);
    // The pages as the layout makes them, each painted and let go before the
    // next; false, and no file, when `progress` stopped it.
    static bool write(ReportLayout &layout, const QString &fileName, LayoutProgress *progress = nullptr);
};
