#pragma once

#include "Band.h"

#include <QVector>

class LayoutContext;
class ReportDataSet;
struct ReportBody;
struct ReportSection;

// Lays out the sections of a report or sub-report body over its data set, in
// printing order: the report header; then a detail per row and the summary, or
// the no-data section when there are no rows. Sections other than the detail
// take their fields from the first row.
class BodyLayout
{
public:
    // A band and how the page flow treats it.
    struct Entry
    {
        Band band;
        bool detail = false;
        bool keepTogether = false;
        bool newPageAfter = false;
    };

    explicit BodyLayout(const LayoutContext &layout);

    // The bands of the report's body that flow down the pages; the page header,
    // page footer and column header are placed by the page flow itself.
    QVector<Entry> entries(const ReportBody &body, const ReportDataSet *data) const;

    // One section with the first row (or none) on a given page: the page header,
    // page footer and column header.
    Band section(const ReportSection &section, const ReportDataSet *data, int page, int pageCount) const;

    // A sub-report: its bands one below the other, the column header once above
    // the first detail, as one band.
    Band stack(const ReportBody &body, const ReportDataSet *data) const;

private:
    Entry entry(const ReportSection &section, const ReportDataSet *data, int row, bool detail) const;

    const LayoutContext &m_layout;
};
