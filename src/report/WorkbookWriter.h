#pragma once

#include "ListCell.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A workbook (.xlsx, which Excel and LibreOffice open) of one sheet: a row of
// column titles in bold, kept in view while the rows scroll, and the rows below
// it, written in order. libxlsxwriter builds the file aside, in the system's
// temporary folder, keeping only the row being written in memory; the file
// appears in its place only once it is complete (as a PDF export does), so a
// stop or a failure leaves any earlier file of that name as it was. Every fault
// raises ReportError with an Italian message naming the file.
class WorkbookWriter
{
public:
    // The rows a sheet holds below its title row.
    static constexpr int maximumRows = 1048575;
    // The characters a cell holds.
    static constexpr int maximumText = 32767;

    WorkbookWriter(const QString &fileName, const QString &sheetName);
    // Without commit(): nothing written, the earlier file as it was.
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // The columns, before the first row: their titles and widths (in
    // characters, as a spreadsheet measures a column).
    void addColumn(const QString &title, double width);
    // A row of the data, from 1 (below the titles), its cells in the columns' order.
    void writeCell(int row, int column, const ListCell &cell);
    // The workbook written and put in its place.
    void commit();

    // A sheet's name from a report's title: without the characters a sheet name
    // cannot hold, at most 31 characters, "Elenco" when nothing is left.
    static QString sheetNameFor(const QString &title);
    // Why a list longer than maximumRows cannot be written.
    static QString tooManyRows();
    // A text as XML 1.0 holds it: each control character but tab, line feed
    // and carriage return, U+FFFE, U+FFFF and each half of a surrogate pair
    // without the other replaced by U+FFFD. A workbook is XML inside: one of
    // them and no spreadsheet opens the file.
    static QString xmlText(const QString &text);

private:
    void check(int error, int row, int column) const;
    [[noreturn]] void fail(const QString &reason) const;

    QString m_fileName;
    QSaveFile m_file;
    QTemporaryFile m_scratch;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
    QStringList m_titles;
};
