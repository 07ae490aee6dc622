#pragma once

#include "BodyLayout.h"
#include "LayoutContext.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ReportTemplate.h"

#include <optional>

// From a template and its data to laid-out pages: the one entry of the layout.
// The same template and data give the same pages, on whatever device they are
// painted later. Page numbers and the page count come out right because the
// pages are flowed again with the count of the previous pass until it holds
// (once more at most, in practice).
class ReportLayout
{
public:
    // Raises ReportError for a missing font, a field the data lack, or a page
    // header and footer that leave no room.
    static ReportDocument layOut(const ReportTemplate &report, const ReportInput &input);

private:
    ReportLayout(const ReportTemplate &report, const ReportInput &input);

    ReportDocument run();
    QVector<ReportDocument::Page> flow(int pageCount) const;
    void addFooters(QVector<ReportDocument::Page> &pages) const;
    double footerHeight() const;
    const ReportSection *section(SectionKind kind) const;

    const ReportTemplate &m_report;
    LayoutContext m_context;
    BodyLayout m_body;
    QVector<BodyLayout::Entry> m_entries;
    std::optional<Band> m_columnHeader;
    double m_footerHeight = 0;
};
