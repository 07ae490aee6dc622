#include "ReportLayout.h"

#include "FieldCheck.h"
#include "PageFlow.h"
#include "ReportError.h"

namespace {

const ReportInput &checkedInput(const ReportTemplate &report, const ReportInput &input)
{
    if (!input.main)
        throw ReportError(QStringLiteral("Il modello di stampa \"%1\" non ha ricevuto i dati da stampare.")
                              .arg(report.fileName()));
    return input;
}

// Passes of the page flow before the page count is taken as it is.
constexpr int maximumPasses = 4;

} // namespace

ReportDocument ReportLayout::layOut(const ReportTemplate &report, const ReportInput &input)
{
    ReportLayout layout(report, checkedInput(report, input));
    return layout.run();
}

ReportLayout::ReportLayout(const ReportTemplate &report, const ReportInput &input)
    : m_report(report), m_context(report, input), m_body(m_context)
{
}

ReportDocument ReportLayout::run()
{
    FieldCheck::check(m_context);
    const ReportDataSet *data = m_context.mainData();
    m_entries = m_body.entries(m_report.body(), data);
    if (const ReportSection *columnHeader = section(SectionKind::ColumnHeader); columnHeader && data->rowCount() > 0)
        m_columnHeader = m_body.section(*columnHeader, data, 0, 0);
    m_footerHeight = footerHeight();

    QVector<ReportDocument::Page> pages = flow(1);
    for (int pass = 1; pass < maximumPasses && pages.size() > 1; ++pass) {
        const int count = pages.size();
        pages = flow(count);
        if (pages.size() == count)
            break;
    }
    addFooters(pages);
    return ReportDocument(m_report.page(), m_report.title(), pages);
}

QVector<ReportDocument::Page> ReportLayout::flow(int pageCount) const
{
    const ReportSection *pageHeader = section(SectionKind::PageHeader);
    const ReportDataSet *data = m_context.mainData();
    auto header = [&](int page) { return pageHeader ? m_body.section(*pageHeader, data, page, pageCount) : Band(); };
    PageFlow flow(m_report.page(), m_report.fileName(), header, m_footerHeight, m_columnHeader);
    for (const BodyLayout::Entry &entry : m_entries)
        flow.place(entry);
    return flow.finish();
}

// The footer keeps the same height on every page: the declared one, or the one
// it takes on the first page; what would reach past it is clipped.
void ReportLayout::addFooters(QVector<ReportDocument::Page> &pages) const
{
    const ReportSection *pageFooter = section(SectionKind::PageFooter);
    if (!pageFooter)
        return;
    const QRectF content = m_report.page().contentRect();
    const double top = content.bottom() - m_footerHeight;
    const QRectF area(0, top, m_report.page().sheetSize().width(), m_footerHeight);
    for (int index = 0; index < pages.size(); ++index) {
        Band footer = m_body.section(*pageFooter, m_context.mainData(), index + 1, pages.size());
        footer.translate(content.left(), top);
        for (PageItem &item : footer.items) {
            if (item.rect.bottom() > area.bottom() + 1e-6)
                item.clip = item.clip.isNull() ? area : item.clip.intersected(area);
        }
        pages[index] += footer.items;
    }
}

double ReportLayout::footerHeight() const
{
    const ReportSection *pageFooter = section(SectionKind::PageFooter);
    if (!pageFooter)
        return 0;
    if (!pageFooter->autoHeight)
        return pageFooter->height;
    return m_body.section(*pageFooter, m_context.mainData(), 1, 1).height;
}

const ReportSection *ReportLayout::section(SectionKind kind) const
{
    return m_report.body().section(kind);
}
