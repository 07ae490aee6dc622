/*
 * Holds a parsed template and answers look-ups in it by walking its fonts and sections in their
 * stored order. A changed orientation gives a new template and leaves this one as it was.
 */
#include "ReportTemplate.h"

ReportTemplate::ReportTemplate(const QString &fileName, const QString &title, const PageSetup &page,
                               const QVector<TemplateFont> &fonts, const QStringList &parameters,
                               const ReportBody &body, const QVector<ListColumn> &listColumns)
    : m_fileName(fileName), m_title(title), m_page(page), m_fonts(fonts), m_parameters(parameters), m_body(body),
      m_listColumns(listColumns)
{
}

ReportTemplate ReportTemplate::withOrientation(QPageLayout::Orientation orientation) const
{
    ReportTemplate turned = *this;
    turned.m_page.orientation = orientation;
    return turned;
}

const TemplateFont *ReportTemplate::font(const QString &id) const
{
    for (const TemplateFont &font : m_fonts) {
        if (font.id == id)
            return &font;
    }
    return nullptr;
}

QVector<const ReportObject *> ReportTemplate::subreports() const
{
    // The pointers lead into the objects held by m_body, so they must not outlive this template.
    // The position in this list is what pairs a sub-report with its data, so the walk must keep
    // the stored order.
    QVector<const ReportObject *> found;
    for (const ReportSection &section : m_body.sections) {
        for (const ReportObject &object : section.objects) {
            if (object.kind == ObjectKind::Subreport)
                found.append(&object);
        }
    }
    return found;
}

QStringList ReportTemplate::subreportNames() const
{
    QStringList names;
    for (const ReportObject *object : subreports())
        names.append(object->name);
    return names;
}
