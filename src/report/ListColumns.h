#pragma once

#include "ListColumn.h"

#include <QString>
#include <QVector>

struct ReportBody;

// The columns of a list, read from its layout once the template says it is one:
// every text of the detail, left to right, under the title that the column
// header prints above it (the header text across which it lies the most).
class ListColumns
{
public:
    ListColumns() = delete;

    // Raises ReportError, naming the template and the line, when the list has
    // no column header or no detail, or a text of the detail no title above it.
    static QVector<ListColumn> find(const ReportBody &body, const QString &templateFile);
};
