#pragma once

#include "ReportObject.h"

#include <QVector>

// The kinds of section, in the order a template lists them.
enum class SectionKind { ReportHeader, PageHeader, ColumnHeader, Detail, Summary, PageFooter, NoData };

// A band of a template: printed once (report header, summary, no-data), on every
// page (page header and footer), on every page with detail rows (column header)
// or once per row (detail).
struct ReportSection
{
    SectionKind kind = SectionKind::Detail;
    int sourceLine = 0;
    // The height in millimetres; with autoHeight, the bottom of its lowest object.
    double height = 0;
    bool autoHeight = true;
    // The next section starts on a new page.
    bool newPageAfter = false;
    // Moved whole to the next page rather than split, when it fits on one page.
    bool keepTogether = false;
    // The report header, a detail or the summary is left out where this field
    // of the row it prints holds yes (a non-zero number); empty: always printed.
    QString skipWhen;
    QVector<ReportObject> objects;
};
