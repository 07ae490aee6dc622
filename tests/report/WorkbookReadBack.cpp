/*
 * Runs a Python script on a workbook and turns the JSON object it prints into sheet names, the
 * frozen cell, column widths and rows of cells, so that a test can check them. A failed run fills
 * in only the error; a good one leaves it empty, and the columns can then be taken from the rows
 * read.
 */
#include "WorkbookReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

const char *const python = "/usr/bin/python3";

WorkbookReadBack::Cell cellOf(const QJsonObject &cell)
{
    return {cell.value(QLatin1String("kind")).toString(), cell.value(QLatin1String("value")).toVariant(),
            cell.value(QLatin1String("format")).toString(), cell.value(QLatin1String("bold")).toBool()};
}

} // namespace

WorkbookReadBack WorkbookReadBack::read(const QString &fileName)
{
    WorkbookReadBack book;
    QProcess reader;
    reader.start(QLatin1String(python), {QStringLiteral(WORKBOOK_READER), fileName});
    // waitForFinished also returns false when the interpreter did not start; standard error is
    // then empty and the message falls back on the process's own error text.
    if (!reader.waitForFinished(-1) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        const QString why = QString::fromUtf8(reader.readAllStandardError()).trimmed();
        book.error = QStringLiteral("%1 could not read %2: %3")
                         .arg(QLatin1String(python), fileName, why.isEmpty() ? reader.errorString() : why);
        return book;
    }
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    for (const QJsonValue &sheet : read.value(QLatin1String("sheets")).toArray())
        book.sheets.append(sheet.toString());
    book.frozen = read.value(QLatin1String("frozen")).toString();
    for (const QJsonValue &width : read.value(QLatin1String("widths")).toArray())
        book.widths.append(width.toDouble());
    for (const QJsonValue &row : read.value(QLatin1String("rows")).toArray()) {
        QVector<Cell> cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cellOf(cell.toObject()));
        book.rows.append(cells);
    }
    return book;
}

QStringList WorkbookReadBack::column(int index) const
{
    QStringList values;
    // Row 0 holds the titles. value(index) gives a default cell, so a row shorter than the column
    // asked for adds an empty text and the list keeps one entry per row.
    for (int row = 1; row < rows.size(); ++row)
        values.append(rows.at(row).value(index).value.toString());
    return values;
}
