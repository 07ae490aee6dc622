#pragma once

#include "Placeholder.h"

#include <QString>
#include <QVariant>

class LayoutContext;
class ReportDataSet;

// Where a section's placeholders take their values: a row of a data set (or
// none, before the first row of an empty one), the template's parameters, and
// the page being printed.
class FieldContext
{
public:
    FieldContext(const LayoutContext &layout, const ReportDataSet *data, int row);

    FieldContext onPage(int number, int count) const;

    QString text(const Placeholder &placeholder) const;
    // The raw value of a field of the current row; null without a row.
    QVariant value(const QString &field) const;

private:
    QString fieldText(const Placeholder &placeholder) const;
    QVector<Placeholder::Format> withFieldArguments(const QVector<Placeholder::Format> &formats) const;

    const LayoutContext *m_layout;
    const ReportDataSet *m_data;
    int m_row;
    int m_page = 0;
    int m_pageCount = 0;
};
