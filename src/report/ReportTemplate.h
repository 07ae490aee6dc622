#pragma once

#include "TemplateFont.h"
#include "PageSetup.h"
#include "ReportBody.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A report template as read from its file (see TemplateParser): the paper, the
// fonts, the parameters and the sections with their objects.
class ReportTemplate
{
public:
    ReportTemplate(const QString &fileName, const QString &title, const PageSetup &page,
                   const QVector<TemplateFont> &fonts, const QStringList &parameters, const ReportBody &body);

    // The file it was read from, named in every message about it.
    QString fileName() const { return m_fileName; }
    QString title() const { return m_title; }
    const PageSetup &page() const { return m_page; }
    const QVector<TemplateFont> &fonts() const { return m_fonts; }
    // The font of that id; null when the template declares none.
    const TemplateFont *font(const QString &id) const;
    // The parameter names without the "?" ({?Data} is "Data").
    const QStringList &parameters() const { return m_parameters; }
    const ReportBody &body() const { return m_body; }

    // The sub-report objects in the order of the sections and, within each
    // section, of its objects. The caller binds one data set to each, by position.
    QVector<const ReportObject *> subreports() const;
    QStringList subreportNames() const;

private:
    QString m_fileName;
    QString m_title;
    PageSetup m_page;
    QVector<TemplateFont> m_fonts;
    QStringList m_parameters;
    ReportBody m_body;
};
