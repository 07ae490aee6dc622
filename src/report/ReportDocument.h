#pragma once

#include "PageItem.h"
#include "PageResources.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <memory>

// Laid-out pages kept for the preview, the page dump and the tests: what
// ReportLayout::layOut produces. The pages are small (each item a position and
// a reference to its object and its laid-out text); they share the template,
// the texts and the pictures with the layout that made them, and keep them
// alive, so the document outlives the template and the data sets it came from.
class ReportDocument
{
public:
    using Page = QVector<PageItem>;

    // Complete pages, footers included.
    ReportDocument(std::shared_ptr<PageResources> resources, const QVector<Page> &pages);
    // No page yet: the pages come one at a time while the layout goes on.
    explicit ReportDocument(std::shared_ptr<PageResources> resources);

    // The sheet in millimetres, as it lies (landscape is wider than tall).
    QSizeF pageSize() const { return m_resources->report.page().sheetSize(); }
    // The layout to give a QPrinter or QPdfWriter: this sheet, no margins.
    QPageLayout pageLayout() const { return m_resources->report.page().pageLayout(); }
    QString title() const { return m_resources->report.title(); }
    int pageCount() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages.at(index); }
    // Where the glyphs of the pages' texts are shaped when they are painted.
    TextCache &texts() const { return m_resources->texts; }

    // A document that grows: a page laid out, with the footer it prints for
    // the page count known so far; that footer put right once the count is
    // final; every page given up, for a layout that starts again.
    void appendPage(Page body, const Page &footer);
    void setFooter(int index, const Page &footer);
    void clear();
    // All the pages are there and their footers print the final count.
    bool isComplete() const { return m_complete; }
    void setComplete(bool complete) { m_complete = complete; }

private:
    std::shared_ptr<PageResources> m_resources;
    QVector<Page> m_pages;
    // Where each page's footer starts among its items.
    QVector<int> m_footerStart;
    bool m_complete = true;
};
