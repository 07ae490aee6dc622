#include "BodyLayout.h"

#include "FieldContext.h"
#include "LayoutContext.h"
#include "ReportBody.h"
#include "SectionLayout.h"

BodyLayout::BodyLayout(const LayoutContext &layout) : m_layout(layout)
{
}

QVector<BodyLayout::Entry> BodyLayout::entries(const ReportBody &body, const ReportDataSet *data) const
{
    QVector<Entry> result;
    if (const ReportSection *header = body.section(SectionKind::ReportHeader))
        result.append(entry(*header, data, 0, false));
    const int rows = data ? data->rowCount() : 0;
    if (rows == 0) {
        if (const ReportSection *noData = body.section(SectionKind::NoData))
            result.append(entry(*noData, data, 0, false));
        return result;
    }
    if (const ReportSection *detail = body.section(SectionKind::Detail)) {
        for (int row = 0; row < rows; ++row)
            result.append(entry(*detail, data, row, true));
    }
    if (const ReportSection *summary = body.section(SectionKind::Summary))
        result.append(entry(*summary, data, 0, false));
    return result;
}

Band BodyLayout::section(const ReportSection &section, const ReportDataSet *data, int page, int pageCount) const
{
    return SectionLayout(m_layout).layOut(section, FieldContext(m_layout, data, 0).onPage(page, pageCount));
}

Band BodyLayout::stack(const ReportBody &body, const ReportDataSet *data) const
{
    QVector<Entry> parts = entries(body, data);
    const ReportSection *columnHeader = body.section(SectionKind::ColumnHeader);
    if (columnHeader && body.section(SectionKind::Detail) && data && data->rowCount() > 0) {
        int firstDetail = 0;
        while (firstDetail < parts.size() && !parts.at(firstDetail).detail)
            ++firstDetail;
        parts.insert(firstDetail, entry(*columnHeader, data, 0, false));
    }
    Band stacked;
    for (Entry &part : parts) {
        part.band.translate(0, stacked.height);
        stacked.items += part.band.items;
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
