/*
 * Turns a list report into a workbook: it checks the template and the data, derives one sheet
 * column from each list column, then writes the data row by row through WorkbookWriter. The checks
 * come before the writer is created, so a refused report never opens the target file. Leaving
 * write by an exception or a stop destroys the writer without commit, and that keeps the target as
 * it was.
 */
#include "XlsxExporter.h"

#include "FieldCheck.h"
#include "LayoutContext.h"
#include "LayoutDevice.h"
#include "LayoutProgress.h"
#include "ListCell.h"
#include "ReportError.h"
#include "ReportInput.h"
#include "ReportTemplate.h"
#include "WorkbookWriter.h"

#include <QFontMetricsF>

namespace {

// A column as many characters wide as its text holds on paper, measured as a
// spreadsheet measures a column: by the width of a digit of the font.
double widthInCharacters(const ReportObject &text, const LayoutContext &context)
{
    // The font is measured on the layout's own device, so that the digit's width and mmToDots are
    // in the same unit.
    const QFontMetricsF metrics(context.font(text.fontId), LayoutDevice::device());
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    // A text 400 dots wide with digits of 20 dots gives 20 characters. A digit without width would
    // mean dividing by zero, so the width in millimetres is used instead.
    return digit > 0 ? LayoutDevice::mmToDots(text.rect.width()) / digit : text.rect.width();
}

} // namespace

QString XlsxExporter::notAList(const ReportTemplate &report)
{
    return QStringLiteral("La stampa \"%1\" non è un elenco: in un foglio di calcolo si esportano solo gli "
                          "elenchi. Esportarla in PDF.")
        .arg(report.title());
}

bool XlsxExporter::write(const ReportTemplate &report, const ReportInput &input, const QString &fileName,
                         LayoutProgress *progress)
{
    if (!report.isList())
        throw ReportError(notAList(report));
    if (!input.main)
        throw ReportError(
            QStringLiteral("Il modello di stampa \"%1\" non ha ricevuto i dati da stampare.").arg(report.fileName()));
    const ReportDataSet &data = *input.main;
    if (data.rowCount() > WorkbookWriter::maximumRows)
        throw ReportError(
            QStringLiteral("L'elenco \"%1\" ha troppe righe: %2.").arg(report.title(), WorkbookWriter::tooManyRows()));
    const LayoutContext context(report, input);
    FieldCheck::check(context);
    const QVector<ReportObject> &detail = context.report().body().section(SectionKind::Detail)->objects;
    const QVector<ListColumn> &columns = context.report().listColumns();

    WorkbookWriter workbook(fileName, report.title());
    // Pointers into the context's detail section; they hold as long as context lives and its
    // objects are not changed.
    QVector<const ReportObject *> texts;
    QVector<int> fields;
    for (const ListColumn &column : columns) {
        texts.append(&detail.at(column.detailObject));
        // Worked out once per column and handed to ListCell::of for every row.
        fields.append(ListCell::fieldAlone(*texts.last(), data));
        workbook.addColumn(column.title, widthInCharacters(*texts.last(), context));
    }
    const int rowCount = data.rowCount();
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < texts.size(); ++column)
            workbook.writeCell(row + 1, column, ListCell::of(*texts.at(column), fields.at(column), context, data, row));
        // Asked after each row, the last included, so a stop there still prevents the commit.
        if (progress && !progress->rowsWritten(row + 1, rowCount))
            return false;
    }
    workbook.commit();
    return true;
}
