#pragma once

#include "ListColumn.h"
#include "PageSetup.h"
#include "TemplateFont.h"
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
                   const QVector<TemplateFont> &fonts, const QStringList &parameters, const ReportBody &body,
                   const QVector<ListColumn> &listColumns = {});

    // The same report on the sheet turned to that orientation.
    ReportTemplate withOrientation(QPageLayout::Orientation orientation) const;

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
    // A list (list="true") has columns, which its rows can be exported in as a
    // workbook; any other report has none.
    bool isList() const { return !m_listColumns.isEmpty(); }
    const QVector<ListColumn> &listColumns() const { return m_listColumns; }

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
    QVector<ListColumn> m_listColumns;
};
