#pragma once

#include <QString>

// A column of a list (a report with list="true"): a text of the detail, the
// title the column header prints above it, and the text's width.
struct ListColumn
{
    // The text's position among the detail section's objects.
    int detailObject = -1;
    QString title;
    double widthMm = 0;
};
