#pragma once

#include "ReportInput.h"
#include "ReportTemplate.h"
#include "TextBlock.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QImage>

// What every step of one layout shares: the template, the caller's input, the
// template's fonts resolved for the layout device and the date {#date} prints.
class LayoutContext
{
public:
    // Resolves the fonts; raises ReportError for a font that is not installed.
    LayoutContext(const ReportTemplate &report, const ReportInput &input);

    const ReportTemplate &report() const { return m_report; }
    const ReportDataSet *mainData() const { return m_input.main; }
    // The data set the caller bound to a sub-report object; null when none.
    const ReportDataSet *subreportData(const ReportObject &subreport) const;
    // The font of that id; the template's first font (or the engine's own) for an empty id.
    QFont font(const QString &id) const;
    QString parameter(const QString &name) const;
    // The picture in a field's value (the bytes of a BMP, PNG or JPEG file),
    // decoded once per layout: a logo on every page is one picture, not one per page.
    QImage image(const QVariant &value) const;
    QDate printDate() const { return m_printDate; }
    // A text object's text laid out at a width, once per layout: a value that
    // comes back row after row (a town, a category, a surname) is shaped once
    // and its block shared by every item that prints it.
    std::shared_ptr<const TextBlock> textBlock(const ReportObject &object, const ComposedText &text, double widthMm) const;

private:
    struct LaidOutText
    {
        QVector<QTextLayout::FormatRange> formats;
        double widthMm = 0;
        std::shared_ptr<const TextBlock> block;
    };

    const ReportTemplate &m_report;
    const ReportInput &m_input;
    QHash<QString, QFont> m_fonts;
    QFont m_defaultFont;
    QDate m_printDate;
    mutable QHash<QByteArray, QImage> m_images;
    mutable QHash<const ReportObject *, QHash<QString, LaidOutText>> m_texts;
};
