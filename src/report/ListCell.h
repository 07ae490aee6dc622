#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class LayoutContext;
class ReportDataSet;
struct ReportObject;

// What a column of a list holds in one row, as a cell of a workbook. A text
// that prints one field alone keeps the field's kind: a date stays a date
// (shown with its time where the report prints the time), a number without
// formats a number; anything else is the text the report prints, as it prints
// it, and a text that prints only blanks an empty cell.
struct ListCell
{
    enum class Kind { Empty, Text, Number, Date };

    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    QDate date;
    QTime time;
    bool showTime = false;

    // The days a workbook holds as dates; one outside them is written as text.
    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(9999, 12, 31); }

    // The column of the data that a detail text prints alone; -1 when it prints
    // anything else. Found once per export, not once per row.
    static int fieldAlone(const ReportObject &object, const ReportDataSet &data);
    // The cell of a detail text for a row of the data, `field` its fieldAlone().
    static ListCell of(const ReportObject &object, int field, const LayoutContext &layout, const ReportDataSet &data, int row);
};
