#include "TextBlock.h"

#include "LayoutDevice.h"

#include <QTextOption>

namespace {

Qt::Alignment alignmentOf(TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

// The printable text of a line: without the forced break and trailing blanks.
QString lineText(const QString &text, const QTextLine &line)
{
    QString result = text.mid(line.textStart(), line.textLength());
    result.remove(QChar(QChar::LineSeparator));
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

} // namespace

TextBlock::TextBlock(const ComposedText &text, const QFont &font, TextAlign align, double widthMm, double lineSpacing)
{
    QTextLayout layout(text.text, font, LayoutDevice::device());
    QTextOption option(alignmentOf(align));
    // Design metrics: advances from the font's outlines, not from hinted pixels.
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(text.formats);

    const double width = LayoutDevice::mmToDots(widthMm);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() * lineSpacing;
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        Line result;
        result.top = LayoutDevice::dotsToMm(line.y());
        result.height = LayoutDevice::dotsToMm(line.height());
        result.text = lineText(text.text, line);
        result.glyphs = line.glyphRuns();
        m_lines.append(result);
    }
}

double TextBlock::height() const
{
    if (m_lines.isEmpty())
        return 0;
    return m_lines.last().top + m_lines.last().height;
}
