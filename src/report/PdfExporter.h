#pragma once

#include <QString>

class ReportDocument;

// Writes laid-out pages to a PDF file through QPdfWriter, one PDF page per
// page, the fonts embedded and the pictures stored without loss. Raises
// ReportError when the file cannot be written.
class PdfExporter
{
public:
    static void write(const ReportDocument &document, const QString &fileName);
};
