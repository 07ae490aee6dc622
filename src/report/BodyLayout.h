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
// take their fields from the first row. A section marked skipWhen is left out
// where its field holds yes; when every one is left out, the no-data section
// prints in their place.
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

    // The bands of the report's body that flow down the pages, one at a time:
    // how many there are and each by its place in printing order. The page
    // header, page footer and column header are placed by the page flow itself.
    static int entryCount(const ReportBody &body, const ReportDataSet *data);
    Entry entryAt(const ReportBody &body, const ReportDataSet *data, int index) const;
    // The row of the data an entry prints: -1 for the sections before the rows,
    // the row count for those after them.
    static int rowOf(const ReportBody &body, const ReportDataSet *data, int index);

    // One section with the first row (or none) on a given page: the page header,
    // page footer and column header.
    Band section(const ReportSection &section, const ReportDataSet *data, int page, int pageCount) const;

    // A sub-report: its bands one below the other, the column header once above
    // the first detail, as one band.
    Band stack(const ReportBody &body, const ReportDataSet *data) const;

private:
    // Where an entry of the body comes from: its section and the row it prints.
    struct Place
    {
        const ReportSection *section = nullptr;
        int row = 0;
        bool detail = false;
    };

    static Place placeOf(const ReportBody &body, const ReportDataSet *data, int index);
    // Every section in printing order, none left out.
    static int orderCount(const ReportBody &body, const ReportDataSet *data);
    static Place inOrder(const ReportBody &body, const ReportDataSet *data, int index);
    static bool kept(const Place &place, const ReportDataSet *data);
    Entry entry(const ReportSection &section, const ReportDataSet *data, int row, bool detail) const;

    const LayoutContext &m_layout;
};
