#pragma once

#include "BodyLayout.h"
#include "LayoutContext.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ReportTemplate.h"

#include <functional>
#include <memory>
#include <optional>

class LayoutProgress;
class PageFlow;

// From a template and its data to laid-out pages: the one entry of the layout.
// The same template and data give the same pages, on whatever device they are
// painted later.
//
// The pages come one at a time: a pass over the rows (begin, then nextPage until
// it is false) lays out each page as the rows reach its end, so that a page can
// be painted, shown or sent while the next ones are laid out, and none need be
// kept. Page numbers and the page count come out right because the count is
// taken first, by passes that keep no page, when something prints it.
class ReportLayout
{
public:
    using Page = ReportDocument::Page;
    // A page laid out in full, with its number (from 1) and the page count.
    using PageSink = std::function<void(const Page &page, int number, int pageCount)>;

    // Copies the template; raises ReportError for a missing font, a field the
    // data lack, or no data at all.
    ReportLayout(const ReportTemplate &report, const ReportInput &input);
    ~ReportLayout();
    ReportLayout(const ReportLayout &) = delete;
    ReportLayout &operator=(const ReportLayout &) = delete;

    // Every page at once, kept in a document. Raises ReportError also for a page
    // header and footer that leave no room.
    static ReportDocument layOut(const ReportTemplate &report, const ReportInput &input);
    // The same, told to `progress` after each page; nothing when it said stop.
    std::optional<ReportDocument> keepPages(LayoutProgress *progress = nullptr);

    // Every page in order, each handed to `sink` with its footer and then let
    // go; the page count taken first when the report prints it. False when
    // `progress` stopped it (then not every page was handed over).
    bool layOutPages(const PageSink &sink, LayoutProgress *progress = nullptr);

    // A pass over the rows, the pages numbered from 1 and the page headers
    // printing `pageCount` as {#pages}.
    void begin(int pageCount);
    // The next page of the pass, header and body; false when no page is left.
    bool nextPage(Page &page);
    // The footer of a page, for the page count that it prints.
    Page footer(int number, int pageCount) const;
    // Whether a page header or footer prints the page count; whether a page
    // header prints the page number or count (and might then grow with it).
    bool printsPageCount() const { return m_printsPageCount; }
    bool headerPrintsPageValues() const { return m_headerPrintsPageValues; }

    // How far the pass has come: the rows of the main data placed, of all.
    int rowsDone() const;
    int rowCount() const;
    int pagesDone() const { return m_pagesDone; }

    const std::shared_ptr<PageResources> &resources() const { return m_context.resources(); }
    const ReportTemplate &report() const { return m_context.report(); }

    // Passes over the rows before the page count is taken as it is.
    static constexpr int maximumPasses = 4;

private:
    double footerHeight() const;
    const ReportSection *section(SectionKind kind) const;
    // The page count, by passes that keep no page; 0 when `progress` stopped them.
    int countPages(LayoutProgress *progress);

    LayoutContext m_context;
    BodyLayout m_body;
    std::optional<Band> m_columnHeader;
    double m_footerHeight = 0;
    bool m_printsPageCount = false;
    bool m_headerPrintsPageValues = false;

    std::unique_ptr<PageFlow> m_flow;
    int m_pageCount = 0;
    int m_entryCount = 0;
    int m_nextEntry = 0;
    int m_pagesDone = 0;
};
