/*
 * Keeps pages whose footers can be replaced: appendPage notes where the footer starts among a
 * page's items, and setFooter cuts there before adding the new one.
 */
#include "ReportDocument.h"

ReportDocument::ReportDocument(std::shared_ptr<PageResources> resources, const QVector<Page> &pages)
    : m_resources(std::move(resources)), m_pages(pages)
{
}

ReportDocument::ReportDocument(std::shared_ptr<PageResources> resources)
    : m_resources(std::move(resources)), m_complete(false)
{
}

void ReportDocument::appendPage(Page body, const Page &footer)
{
    m_footerStart.resize(m_pages.size(), -1);
    m_footerStart.append(int(body.size()));
    body += footer;
    m_pages.append(std::move(body));
}

void ReportDocument::setFooter(int index, const Page &footer)
{
    Page &page = m_pages[index];
    // Without a noted start (missing or -1) nothing is cut, and the footer goes after the last
    // item.
    const int start = index < m_footerStart.size() && m_footerStart.at(index) >= 0 ? m_footerStart.at(index) : int(page.size());
    page.resize(start);
    page += footer;
}

void ReportDocument::clear()
{
    m_pages.clear();
    m_footerStart.clear();
    m_complete = false;
}
