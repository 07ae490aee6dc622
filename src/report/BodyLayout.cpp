/*
 * Numbers the sections of a body in printing order and lays each one out on request. One numbering
 * covers all the sections that could print; a second one, used by callers, counts only those kept
 * for their row. An index is first turned into a section and a row, and only then laid out.
 * Indexes must stay below entryCount, because a place past the end may have no section. A
 * sub-report goes through the same entries, stacked into one band.
 */
#include "BodyLayout.h"

#include "FieldContext.h"
#include "LayoutContext.h"
#include "ReportBody.h"
#include "ReportDataSet.h"
#include "SectionLayout.h"

BodyLayout::BodyLayout(const LayoutContext &layout) : m_layout(layout)
{
}

namespace {

// A section left out for the row it prints: its skipWhen field holds yes there.
bool leftOut(const ReportSection &section, const ReportDataSet *data, int row)
{
    // Without a readable row nothing is left out, so the report header of an empty data set still
    // prints.
    if (section.skipWhen.isEmpty() || !data || row < 0 || row >= data->rowCount())
        return false;
    const int column = data->columnIndex(section.skipWhen);
    if (column < 0)
        return false;
    const QVariant value = data->value(row, column);
    // A null value, or a text that is not a number, counts as no and the section prints.
    return !value.isNull() && value.toLongLong() != 0;
}

bool skipsSections(const ReportBody &body)
{
    // The no-data section is not asked: it stands in the printing order only when there are no
    // rows, and leftOut then has no row to read. When no section has a condition, callers can use
    // the plain numbering without testing every row.
    for (SectionKind kind : {SectionKind::ReportHeader, SectionKind::Detail, SectionKind::Summary})
        if (const ReportSection *section = body.section(kind); section && !section->skipWhen.isEmpty())
            return true;
    return false;
}

} // namespace

int BodyLayout::orderCount(const ReportBody &body, const ReportDataSet *data)
{
    const int rows = data ? data->rowCount() : 0;
    int count = body.section(SectionKind::ReportHeader) ? 1 : 0;
    // With a header, a detail and a summary, 3 rows give 1 + 3 + 1 = 5 places. With no rows the
    // detail and summary do not count, and a header and a no-data section give 2.
    if (rows == 0)
        return count + (body.section(SectionKind::NoData) ? 1 : 0);
    if (body.section(SectionKind::Detail))
        count += rows;
    return count + (body.section(SectionKind::Summary) ? 1 : 0);
}

// In printing order: the report header; then a detail per row and the summary,
// or the no-data section when there are no rows.
BodyLayout::Place BodyLayout::inOrder(const ReportBody &body, const ReportDataSet *data, int index)
{
    const int rows = data ? data->rowCount() : 0;
    if (const ReportSection *header = body.section(SectionKind::ReportHeader)) {
        if (index == 0)
            return {header, -1, false};
        // Each section passed lowers the index, so that it counts from the start of the next one.
        // With a header and 3 detail rows, index 4 becomes 3 after the header and 0 after the
        // details, which is the summary.
        --index;
    }
    if (rows == 0)
        return {body.section(SectionKind::NoData), -1, false};
    if (const ReportSection *detail = body.section(SectionKind::Detail)) {
        if (index < rows)
            return {detail, index, true};
        index -= rows;
    }
    // The row count is a marker for "after the rows", not a row to read; entryAt and kept use row
    // 0 instead.
    return {body.section(SectionKind::Summary), rows, false};
}

bool BodyLayout::kept(const Place &place, const ReportDataSet *data)
{
    // Sections outside the detail are tested on the first row, the same one their fields come
    // from.
    return !leftOut(*place.section, data, place.detail ? place.row : 0);
}

int BodyLayout::entryCount(const ReportBody &body, const ReportDataSet *data)
{
    const int all = orderCount(body, data);
    if (!skipsSections(body))
        return all;
    int count = 0;
    for (int index = 0; index < all; ++index)
        count += kept(inOrder(body, data, index), data) ? 1 : 0;
    // Every section left out: the no-data section says there is nothing to print.
    return count == 0 && body.section(SectionKind::NoData) ? 1 : count;
}

// The sections left out are passed over: the entries count only those kept.
BodyLayout::Place BodyLayout::placeOf(const ReportBody &body, const ReportDataSet *data, int index)
{
    if (!skipsSections(body))
        return inOrder(body, data, index);
    for (int at = 0, all = orderCount(body, data); at < all; ++at) {
        const Place place = inOrder(body, data, at);
        // The index goes down only for kept places, because the second test is not reached for the
        // others. With the second of three places left out, index 1 passes the first, ignores the
        // second and returns the third.
        if (kept(place, data) && index-- == 0)
            return place;
    }
    // This is the single entry that entryCount announces when every section is left out.
    return {body.section(SectionKind::NoData), -1, false};
}

BodyLayout::Entry BodyLayout::entryAt(const ReportBody &body, const ReportDataSet *data, int index) const
{
    const Place place = placeOf(body, data, index);
    return entry(*place.section, data, place.detail ? place.row : 0, place.detail);
}

int BodyLayout::rowOf(const ReportBody &body, const ReportDataSet *data, int index)
{
    return placeOf(body, data, index).row;
}

Band BodyLayout::section(const ReportSection &section, const ReportDataSet *data, int page, int pageCount) const
{
    // Only this way of laying out a section sets a page number; the bands made by entry are laid
    // out with page 0 of 0.
    return SectionLayout(m_layout).layOut(section, FieldContext(m_layout, data, 0).onPage(page, pageCount));
}

Band BodyLayout::stack(const ReportBody &body, const ReportDataSet *data) const
{
    QVector<Entry> parts;
    for (int index = 0, count = entryCount(body, data); index < count; ++index)
        parts.append(entryAt(body, data, index));
    const ReportSection *columnHeader = body.section(SectionKind::ColumnHeader);
    if (columnHeader && body.section(SectionKind::Detail) && data && data->rowCount() > 0) {
        int firstDetail = 0;
        // The column header goes in front of the first detail: after a report header at place 0,
        // it is inserted at place 1.
        while (firstDetail < parts.size() && !parts.at(firstDetail).detail)
            ++firstDetail;
        parts.insert(firstDetail, entry(*columnHeader, data, 0, false));
    }
    Band stacked;
    for (Entry &part : parts) {
        // Bands of heights 10, 5 and 20 start at 0, 10 and 15 and give a stack 35 high. The shift
        // must come before the items are handed over and the height is added.
        part.band.translate(0, stacked.height);
        stacked.items += std::move(part.band.items);
        stacked.height += part.band.height;
    }
    return stacked;
}

BodyLayout::Entry BodyLayout::entry(const ReportSection &section, const ReportDataSet *data, int row,
                                    bool detail) const
{
    Entry result;
    result.band = SectionLayout(m_layout).layOut(section, FieldContext(m_layout, data, row));
    result.detail = detail;
    result.keepTogether = section.keepTogether;
    result.newPageAfter = section.newPageAfter;
    return result;
}
