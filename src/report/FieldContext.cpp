/*
 * Turns a placeholder into the text printed for one row and one page. The placeholder's source
 * decides where the raw value comes from, and the value then goes with its column type to
 * ValueFormatter. For a field, format arguments that name other fields are first replaced by those
 * fields' values in the same row. A missing row or column becomes a null value that is still
 * formatted.
 */
#include "FieldContext.h"

#include "LayoutContext.h"
#include "ReportTemplate.h"
#include "ValueFormatter.h"

// A row past the end becomes -1, so later reads need only test for a negative row. Asking for row
// 0 of an empty data set, as BodyLayout does for headers, thus gives a context without a row.
FieldContext::FieldContext(const LayoutContext &layout, const ReportDataSet *data, int row)
    : m_layout(&layout), m_data(data), m_row(data && row < data->rowCount() ? row : -1)
{
}

FieldContext FieldContext::onPage(int number, int count) const
{
    // The page is set on a copy, so this context can serve for other pages too.
    FieldContext context = *this;
    context.m_page = number;
    context.m_pageCount = count;
    return context;
}

QString FieldContext::text(const Placeholder &placeholder) const
{
    using Source = Placeholder::Source;
    using Type = ReportDataSet::ColumnType;
    switch (placeholder.source) {
    case Source::Field:
        return fieldText(placeholder);
    case Source::Parameter:
        return ValueFormatter::format(m_layout->parameter(placeholder.name), Type::Text, placeholder.formats);
    case Source::PageNumber:
        return ValueFormatter::format(m_page, Type::Integer, placeholder.formats);
    case Source::PageCount:
        return ValueFormatter::format(m_pageCount, Type::Integer, placeholder.formats);
    case Source::PageOfPages: {
        // "Pagina 2 di 3" on a document of several pages, nothing on one of one.
        const QString text = m_pageCount > 1 ? QStringLiteral("Pagina %1 di %2").arg(m_page).arg(m_pageCount) : QString();
        // The formats are applied even when the text is empty because there is only one page.
        return ValueFormatter::format(text, Type::Text, placeholder.formats);
    }
    case Source::PrintDate:
        return ValueFormatter::format(m_layout->printDate(), Type::DateTime, placeholder.formats);
    case Source::RowCount:
        // This counts the rows of the section's own data set: inside a sub-report, those of the
        // sub-report.
        return ValueFormatter::format(m_data ? m_data->rowCount() : 0, Type::Integer, placeholder.formats);
    case Source::Title:
        return ValueFormatter::format(m_layout->report().title(), Type::Text, placeholder.formats);
    }
    return QString();
}

QString FieldContext::fieldText(const Placeholder &placeholder) const
{
    const QVector<Placeholder::Format> formats = withFieldArguments(placeholder.formats);
    const int column = m_data ? m_data->columnIndex(placeholder.name) : -1;
    // A missing value is not returned as an empty string at once: it passes through the formats
    // like a null field.
    if (column < 0 || m_row < 0)
        return ValueFormatter::format(QVariant(), ReportDataSet::ColumnType::Text, formats);
    return ValueFormatter::format(m_data->value(m_row, column), m_data->columnType(column), formats);
}

// The formats that read another field ({ComuneNascita|place:ProvinciaNascita},
// {Professione|sex:Sesso}) get that field's value of the row as their argument.
QVector<Placeholder::Format> FieldContext::withFieldArguments(const QVector<Placeholder::Format> &formats) const
{
    // The arguments are replaced in a copy, because the placeholder must keep the field name for
    // the next row. With sex:Sesso, the argument Sesso becomes what that column holds in this row.
    QVector<Placeholder::Format> resolved = formats;
    for (Placeholder::Format &format : resolved)
        if (format.takesField())
            format.argument = value(format.argument).toString();
    return resolved;
}

QVariant FieldContext::value(const QString &field) const
{
    const int column = m_data ? m_data->columnIndex(field) : -1;
    if (column < 0 || m_row < 0)
        return QVariant();
    return m_data->value(m_row, column);
}
