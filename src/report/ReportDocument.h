#pragma once

#include "PageItem.h"
#include "PageSetup.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QVector>

// The laid-out pages of a report: what ReportLayout produces and what the
// painter, the PDF export and the page dump read. It holds everything it
// paints, so it outlives the template and the data sets it came from.
class ReportDocument
{
public:
    using Page = QVector<PageItem>;

    ReportDocument(const PageSetup &page, const QString &title, const QVector<Page> &pages);

    // The sheet in millimetres, as it lies (landscape is wider than tall).
    QSizeF pageSize() const { return m_page.sheetSize(); }
    // The layout to give a QPrinter or QPdfWriter: this sheet, no margins.
    QPageLayout pageLayout() const { return m_page.pageLayout(); }
    QString title() const { return m_title; }
    int pageCount() const { return m_pages.size(); }
    const Page &page(int index) const { return m_pages.at(index); }

private:
    PageSetup m_page;
    QString m_title;
    QVector<Page> m_pages;
};
