#include "TextBlock.h"

#include "LayoutDevice.h"
#include "TextCache.h"

#include <QTextLayout>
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

// The runs of a text of several styles, each in its font.
QList<QTextLayout::FormatRange> formatsOf(const TextKey &key, const TextCache &styles)
{
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (int i = 0; i + 1 < key.runs.size(); i += 2) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = key.runs.at(i);
        range.format.setFont(styles.font(key.runs.at(i + 1)));
        formats.append(range);
        start += range.length;
    }
    return formats;
}

// Letters, digits and punctuation of the Latin alphabets, each its own glyph:
// nothing that shaping would join, reorder or mark, no blank at the ends
// (which alignment would treat apart) and no forced break.
bool isPlain(const QString &text)
{
    if (!text.isEmpty() && (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')))
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || u >= 0x250)
            return false;
    }
    return true;
}

} // namespace

TextBlock::TextBlock(const TextKey &key, const TextCache &styles)
{
    if (!layOutPlainLine(key, styles))
        layOut(key, styles);
}

bool TextBlock::layOutPlainLine(const TextKey &key, const TextCache &styles)
{
    if (!key.runs.isEmpty() || !isPlain(key.text))
        return false;
    const TextCache::PlainLine &plain = styles.plainLine(key.style);
    const QList<quint32> indexes = plain.font.glyphIndexesForString(key.text);
    if (indexes.contains(0))
        return false; // a character the font lacks: QTextLayout finds another font for it
    const QList<QPointF> advances =
        plain.font.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances);
    double width = 0;
    for (const QPointF &advance : advances)
        width += advance.x();
    const double room = LayoutDevice::mmToDots(key.widthMm);
    if (width > room)
        return false;
    double x = 0;
    if (key.align == TextAlign::Right)
        x = room - width;
    else if (key.align == TextAlign::Center)
        x = (room - width) / 2;
    QList<QPointF> positions;
    positions.reserve(indexes.size());
    for (const QPointF &advance : advances) {
        positions.append(QPointF(x, plain.baseline));
        x += advance.x();
    }
    m_lines.append({0, LayoutDevice::dotsToMm(plain.height), 0, int(key.text.size())});
    QList<QGlyphRun> runs;
    if (!indexes.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(plain.font);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        runs.append(run);
    }
    m_glyphs.append(runs);
    return true;
}

void TextBlock::layOut(const TextKey &key, const TextCache &styles)
{
    QTextLayout layout(key.text, styles.font(key.style), LayoutDevice::device());
    QTextOption option(alignmentOf(key.align));
    // Design metrics: advances from the font's outlines, not from hinted pixels.
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    if (!key.runs.isEmpty())
        layout.setFormats(formatsOf(key, styles));

    const double width = LayoutDevice::mmToDots(key.widthMm);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() * key.lineSpacing;
    }
    layout.endLayout();

    m_lines.reserve(layout.lineCount());
    m_glyphs.reserve(layout.lineCount());
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        m_lines.append({LayoutDevice::dotsToMm(line.y()), LayoutDevice::dotsToMm(line.height()), line.textStart(),
                        line.textLength()});
        m_glyphs.append(line.glyphRuns());
    }
}
