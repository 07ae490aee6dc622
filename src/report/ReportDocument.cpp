#include "ReportDocument.h"

ReportDocument::ReportDocument(const PageSetup &page, const QString &title, const QVector<Page> &pages)
    : m_page(page), m_title(title), m_pages(pages)
{
}
