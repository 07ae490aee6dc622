#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A workbook as a reader that is not the program's reads it: openpyxl (Debian's
// python3-openpyxl) run by /usr/bin/python3, the system's interpreter, which
// has the package where another python3 on the PATH may not.
struct WorkbookReadBack
{
    struct Cell
    {
        // "text", "number", "date" (value "yyyy-mm-dd hh:mm:ss") or "empty".
        QString kind;
        QVariant value;
        QString format;
        bool bold = false;
    };

    QStringList sheets;
    // The top-left cell of the part that scrolls ("A2": the first row stays).
    QString frozen;
    // Each column's width in characters; 0 where the workbook sets none.
    QVector<double> widths;
    QVector<QVector<Cell>> rows;
    // Why the workbook could not be read: the reader missing, the file not a workbook.
    QString error;

    static WorkbookReadBack read(const QString &fileName);
    // The values of a column, from the row after the titles.
    QStringList column(int index) const;
};
