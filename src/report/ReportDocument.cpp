#include "ReportDocument.h"

ReportDocument::ReportDocument(std::shared_ptr<PageResources> resources, const QVector<Page> &pages)
    : m_resources(std::move(resources)), m_pages(pages)
{
}
