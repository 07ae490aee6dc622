/*
 * Runs the main data through a PageFlow and hands out finished pages one at a time. begin sets up
 * a pass, nextPage places entries until a page is ready, and footer is laid out apart, because its
 * height is fixed in the constructor while the page count may come later. keepPages adds the
 * footers after its last pass; layOutPages gives pages away at once, so it takes the count
 * beforehand from countPages when the report prints it. The flow and its counters belong to one
 * pass, and a new begin discards them.
 */
#include "ReportLayout.h"

#include "FieldCheck.h"
#include "LayoutProgress.h"
#include "PageFlow.h"
#include "ReportError.h"

namespace {

// Called from the initializer list, so missing data are refused before the context is built.
const ReportInput &checkedInput(const ReportTemplate &report, const ReportInput &input)
{
    if (!input.main)
        throw ReportError(QStringLiteral("Il modello di stampa \"%1\" non ha ricevuto i dati da stampare.")
                              .arg(report.fileName()));
    return input;
}

// Whether a section prints a placeholder that `wanted` picks.
template <typename Wanted>
bool prints(const ReportSection *section, Wanted wanted)
{
    if (!section)
        return false;
    for (const ReportObject &object : section->objects) {
        for (const TextPiece &piece : object.pieces) {
            if (piece.kind == TextPiece::Kind::Field && wanted(piece.placeholder))
                return true;
        }
    }
    return false;
}

} // namespace

ReportLayout::ReportLayout(const ReportTemplate &report, const ReportInput &input)
    : m_context(report, checkedInput(report, input)), m_body(m_context)
{
    FieldCheck::check(m_context);
    const ReportDataSet *data = m_context.mainData();
    // Laid out once and handed to the flow of each pass; without rows there is no column header.
    if (const ReportSection *columnHeader = section(SectionKind::ColumnHeader); columnHeader && data->rowCount() > 0)
        m_columnHeader = m_body.section(*columnHeader, data, 0, 0);
    // Must be known before begin, which gives it to the flow; footer places and clips by the same
    // value.
    m_footerHeight = footerHeight();
    const auto pageCount = [](const Placeholder &p) { return p.needsPageCount(); };
    const auto pageValue = [](const Placeholder &p) { return p.isPageValue(); };
    m_printsPageCount = prints(section(SectionKind::PageHeader), pageCount) || prints(section(SectionKind::PageFooter), pageCount);
    m_headerPrintsPageValues = prints(section(SectionKind::PageHeader), pageValue);
    m_entryCount = BodyLayout::entryCount(m_context.report().body(), data);
}

ReportLayout::~ReportLayout() = default;

ReportDocument ReportLayout::layOut(const ReportTemplate &report, const ReportInput &input)
{
    ReportLayout layout(report, input);
    // Without a progress object keepPages has no way to return nullopt, so the result can be taken
    // directly.
    return *layout.keepPages();
}

std::optional<ReportDocument> ReportLayout::keepPages(LayoutProgress *progress)
{
    QVector<Page> pages;
    int count = 1;
    // The first pass assumes 1 page. If it makes 12 and the header prints page values, a second
    // pass runs with 12; should the header then grow and make 13, a third runs with 13. The limit
    // ends a count that never settles.
    for (int pass = 0; pass < maximumPasses; ++pass) {
        pages.clear();
        begin(count);
        for (Page page; nextPage(page);) {
            pages.append(std::move(page));
            if (progress && !progress->keepGoing(m_pagesDone, rowsDone(), rowCount()))
                return std::nullopt;
        }
        // Only a header that prints the page count can lay out otherwise for another count.
        if (!m_headerPrintsPageValues || int(pages.size()) == count)
            break;
        count = int(pages.size());
    }
    // Footers wait until here because only now is the count final; their fixed height means they
    // cannot move the body.
    for (int index = 0; index < pages.size(); ++index)
        pages[index] += footer(index + 1, int(pages.size()));
    return ReportDocument(resources(), pages);
}

bool ReportLayout::layOutPages(const PageSink &sink, LayoutProgress *progress)
{
    int count = 0;
    if (m_printsPageCount) {
        count = countPages(progress);
        if (count == 0)
            return false;
    }
    begin(count);
    for (Page page; nextPage(page);) {
        // With a count of 0 nothing prints the total, and the sink gets the pages made so far: the
        // third page comes as 3 of 3.
        const int total = count > 0 ? count : m_pagesDone;
        page += footer(m_pagesDone, total);
        sink(page, m_pagesDone, total);
        // Asked after the sink, so the page at which it stops has already been handed over.
        if (progress && !progress->keepGoing(m_pagesDone, rowsDone(), rowCount()))
            return false;
    }
    return true;
}

int ReportLayout::countPages(LayoutProgress *progress)
{
    int count = 1;
    for (int pass = 0; pass < maximumPasses; ++pass) {
        begin(count);
        for (Page page; nextPage(page);) {
            if (progress && !progress->keepGoing(m_pagesDone, rowsDone(), rowCount()))
                return 0;
        }
        // When the header prints no page values, the assumed count cannot change the layout and
        // one pass is enough.
        if (!m_headerPrintsPageValues || m_pagesDone == count)
            return m_pagesDone;
        count = m_pagesDone;
    }
    return count;
}

void ReportLayout::begin(int pageCount)
{
    const ReportSection *pageHeader = section(SectionKind::PageHeader);
    const ReportDataSet *data = m_context.mainData();
    // Holds `this`, which stays valid: the layout can be neither copied nor moved, and it owns the
    // flow.
    auto header = [this, pageHeader, data, pageCount](int page) {
        return pageHeader ? m_body.section(*pageHeader, data, page, pageCount) : Band();
    };
    m_flow = std::make_unique<PageFlow>(m_context.report().page(), m_context.report().fileName(), header,
                                        m_footerHeight, m_columnHeader);
    m_pageCount = pageCount;
    m_nextEntry = 0;
    m_pagesDone = 0;
}

bool ReportLayout::nextPage(Page &page)
{
    if (!m_flow)
        return false;
    const ReportBody &body = m_context.report().body();
    const ReportDataSet *data = m_context.mainData();
    // Nothing is placed while a finished page still waits, so an entry that completes several
    // pages is handed out over several calls.
    while (!m_flow->hasPage() && m_nextEntry < m_entryCount)
        m_flow->place(m_body.entryAt(body, data, m_nextEntry++));
    if (!m_flow->hasPage()) {
        // Every entry placed: the last page is complete, and after it no other.
        m_flow->finish();
        // finish runs again on the call after the last page and must then yield none; dropping the
        // flow makes later calls return false until the next begin.
        if (!m_flow->hasPage()) {
            m_flow.reset();
            return false;
        }
    }
    page = m_flow->takePage();
    ++m_pagesDone;
    return true;
}

int ReportLayout::rowsDone() const
{
    if (m_nextEntry == 0)
        return 0;
    // Asks for the row of the last entry placed. Rows count from 0, so row 4 means 5 done; the
    // clamp keeps the result between 0 and rowCount().
    const int row = BodyLayout::rowOf(m_context.report().body(), m_context.mainData(), m_nextEntry - 1);
    return std::clamp(row + 1, 0, rowCount());
}

int ReportLayout::rowCount() const
{
    return m_context.mainData()->rowCount();
}

// The footer keeps the same height on every page: the declared one, or the one
// it takes on the first page; what would reach past it is clipped.
ReportLayout::Page ReportLayout::footer(int number, int pageCount) const
{
    const ReportSection *pageFooter = section(SectionKind::PageFooter);
    if (!pageFooter)
        return {};
    const PageSetup &setup = m_context.report().page();
    const QRectF content = setup.contentRect();
    // The footer stands on the bottom of the content area: with that at 280 and a height of 15, it
    // starts at 265.
    const double top = content.bottom() - m_footerHeight;
    // As wide as the sheet, so the clip does not cut items at the sides of the content area.
    const QRectF area(0, top, setup.sheetSize().width(), m_footerHeight);
    Band footer = m_body.section(*pageFooter, m_context.mainData(), number, pageCount);
    footer.translate(content.left(), top);
    for (PageItem &item : footer.items) {
        // The small margin keeps rounding from clipping an item that just fits. A clip the item
        // already has is narrowed, not replaced.
        if (item.rect.bottom() > area.bottom() + 1e-6)
            item.clip = item.clip.isNull() ? area : item.clip.intersected(area);
    }
    return footer.items;
}

double ReportLayout::footerHeight() const
{
    const ReportSection *pageFooter = section(SectionKind::PageFooter);
    if (!pageFooter)
        return 0;
    if (!pageFooter->autoHeight)
        return pageFooter->height;
    // Measured by laying the footer out as page 1 of 1.
    return m_body.section(*pageFooter, m_context.mainData(), 1, 1).height;
}

const ReportSection *ReportLayout::section(SectionKind kind) const
{
    return m_context.report().body().section(kind);
}
