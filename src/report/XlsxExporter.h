#pragma once

#include <QString>

class LayoutProgress;
class ReportTemplate;
struct ReportInput;

// Writes the rows of a list (a template with list="true") to a workbook, the
// .xlsx file that Excel and LibreOffice open: a row of the column header's
// titles in bold, kept in view while the rows scroll, then one row per row of
// the main data, a cell per column of the list (see ListCell), each column as
// wide as its text on paper holds characters of its font. Only the data of
// the detail go there: headers, footers, the summary and pictures are the
// printed report's.
//
// The file appears only once it is complete (see WorkbookWriter). Raises
// ReportError when the template is no list, when a field is not in the data
// and when the file cannot be written.
class XlsxExporter
{
public:
    // False, and no file, when `progress` stopped it.
    static bool write(const ReportTemplate &report, const ReportInput &input, const QString &fileName,
                      LayoutProgress *progress = nullptr);
    // The message for a template that is no list.
    static QString notAList(const ReportTemplate &report);
};
