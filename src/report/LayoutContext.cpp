#include "LayoutContext.h"

#include "ReportFonts.h"

LayoutContext::LayoutContext(const ReportTemplate &report, const ReportInput &input)
    : m_report(report), m_input(input),
      m_printDate(input.printDate.isValid() ? input.printDate : QDate::currentDate())
{
    ReportFonts::ensureLoaded();
    for (const TemplateFont &declared : report.fonts())
        m_fonts.insert(declared.id, ReportFonts::resolve(declared, report.fileName()));
    if (report.fonts().isEmpty())
        m_defaultFont = ReportFonts::resolve(ReportFonts::fallbackFont(), report.fileName());
    else
        m_defaultFont = m_fonts.value(report.fonts().first().id);
}

const ReportDataSet *LayoutContext::subreportData(const ReportObject &subreport) const
{
    const int index = subreport.subreportIndex;
    if (index < 0 || index >= m_input.subreports.size())
        return nullptr;
    return m_input.subreports.at(index);
}

QFont LayoutContext::font(const QString &id) const
{
    if (id.isEmpty())
        return m_defaultFont;
    return m_fonts.value(id, m_defaultFont);
}

QString LayoutContext::parameter(const QString &name) const
{
    return m_input.parameters.value(name);
}

QImage LayoutContext::image(const QVariant &value) const
{
    if (value.metaType().id() == QMetaType::QImage)
        return value.value<QImage>();
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return QImage();
    auto found = m_images.constFind(bytes);
    if (found == m_images.constEnd())
        found = m_images.insert(bytes, QImage::fromData(bytes));
    return found.value();
}

std::shared_ptr<const TextBlock> LayoutContext::textBlock(const ReportObject &object, const ComposedText &text,
                                                          double widthMm) const
{
    LaidOutText &known = m_texts[&object][text.text];
    if (!known.block || known.widthMm != widthMm || known.formats != text.formats) {
        known.block = std::make_shared<const TextBlock>(text, font(object.fontId), object.align, widthMm, object.lineSpacing);
        known.widthMm = widthMm;
        known.formats = text.formats;
    }
    return known.block;
}
