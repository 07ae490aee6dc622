#include "TextBlock.h"

#include "LayoutDevice.h"
#include "TextCache.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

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

// Where the lines of a text may break, as QTextLayout breaks them (the Unicode
// line breaking rules): the positions a line may start at, in order.
class TextBlock::BreakPositions
{
public:
    explicit BreakPositions(const QString &text) : m_end(int(text.size()))
    {
        // A text no longer than a long run has none.
        if (text.size() <= longRun)
            return;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (qsizetype position = finder.toNextBoundary(); position > 0; position = finder.toNextBoundary())
            m_positions.append(int(position));
    }

    // The first position after `position` where a line may break; the text's
    // end at the latest.
    int after(int position) const
    {
        const auto next = std::upper_bound(m_positions.cbegin(), m_positions.cend(), position);
        return next == m_positions.cend() ? m_end : *next;
    }

private:
    QVector<int> m_positions;
    int m_end;
};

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
    // Each line lies at the layout's top, and its top is kept here: QTextLayout
    // keeps positions in fixed point, which ends at 33 million dots (700 metres
    // at the layout's resolution), and the lines of a text longer than that
    // came back up onto the first page, the rest of the text lost.
    QVector<double> tops;
    double y = 0;
    layout.beginLayout();
    const BreakPositions breaks(key.text);
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        breakLine(layout, line, option, breaks, width);
        line.setPosition(QPointF(0, 0));
        tops.append(y);
        y += line.height() * key.lineSpacing;
    }
    layout.endLayout();

    m_lines.reserve(layout.lineCount());
    m_glyphs.reserve(layout.lineCount());
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        m_lines.append(
            {LayoutDevice::dotsToMm(tops.at(i)), LayoutDevice::dotsToMm(line.height()), line.textStart(), line.textLength()});
        m_glyphs.append(line.glyphRuns());
    }
}

// Breaking at word boundaries, QTextLayout measures a run without a break
// opportunity to its end before it breaks inside it: over a word longer than a
// line it does so for each line, and the time grows as the square of the word
// (200,000 characters took from a second to half a minute). A line that starts
// in a long run is broken anywhere, which measures only the line and breaks
// where breaking at word boundaries would; when the rest of the run fits on
// it, the line is broken again at word boundaries, so that the words after the
// run break as any words do.
void TextBlock::breakLine(QTextLayout &layout, QTextLine &line, const QTextOption &words, const BreakPositions &breaks,
                          double width)
{
    const int start = line.textStart();
    const int runEnd = breaks.after(start);
    if (runEnd - start > longRun) {
        QTextOption anywhere = words;
        anywhere.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(anywhere);
        line.setLineWidth(width);
        layout.setTextOption(words);
        m_examined += line.textLength();
        if (start + line.textLength() < runEnd)
            return;
    }
    line.setLineWidth(width);
    m_examined += breaks.after(start + std::max(0, line.textLength() - 1)) - start;
}
