/*
 * Finds or makes the laid-out lines of a key and the glyphs that paint them. A font goes through
 * style() first: the index it returns is what a key carries and what TextBlock looks fonts and
 * line metrics up by. laidOut() searches two generations of measured texts before it shapes;
 * glyphs() shapes again from the text's own key once its block is gone.
 */
#include "TextCache.h"

#include "LayoutDevice.h"
#include "TextBlock.h"

#include <QTextLayout>

namespace {

TextCache::PlainLine plainLineOf(const QFont &font)
{
    QTextLayout layout(QStringLiteral("x"), font, LayoutDevice::device());
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    TextCache::PlainLine plain;
    plain.font = QRawFont::fromFont(font);
    plain.height = line.height();
    plain.baseline = line.ascent();
    return plain;
}

} // namespace

TextCache::TextCache() : m_shaped(shapedKept)
{
}

int TextCache::style(const QFont &font)
{
    const auto found = m_styles.constFind(font);
    if (found != m_styles.constEnd())
        return found.value();
    // Both lists grow together, so one index finds a font and its line metrics.
    m_fonts.append(font);
    m_plainLines.append(plainLineOf(font));
    m_styles.insert(font, int(m_fonts.size() - 1));
    return int(m_fonts.size() - 1);
}

std::shared_ptr<const LaidText> TextCache::laidOut(const TextKey &key)
{
    if (const auto found = m_recent.constFind(key); found != m_recent.constEnd())
        return found.value();
    std::shared_ptr<const LaidText> text;
    if (const auto found = m_older.constFind(key); found != m_older.constEnd()) {
        text = found.value();
    } else {
        const std::shared_ptr<const TextBlock> block = shape(key);
        auto laid = std::make_shared<LaidText>();
        laid->key = key;
        laid->lines = block->lines();
        laid->glyphs = block;
        text = std::move(laid);
    }
    // The older generation goes when the recent one is full: what was not
    // asked for again in the meantime is forgotten.
    if (m_recent.size() >= measuredPerGeneration) {
        // The 4097th text starts a new generation; one found in the older is inserted again below,
        // and so outlives it.
        m_older = std::move(m_recent);
        m_recent = {};
    }
    m_recent.insert(key, text);
    return text;
}

std::shared_ptr<const TextBlock> TextCache::glyphs(const LaidText &text)
{
    // The text holds its block weakly: the block lives while m_shaped or a caller keeps it.
    if (std::shared_ptr<const TextBlock> kept = text.glyphs.lock())
        return kept;
    std::shared_ptr<const TextBlock> block = shape(text.key);
    text.glyphs = block;
    return block;
}

std::shared_ptr<const TextBlock> TextCache::shape(const TextKey &key)
{
    auto block = std::make_shared<const TextBlock>(key, *this);
    // A ring: a new block replaces the oldest, and slot 0 follows slot 2047.
    m_shaped[m_nextShaped] = block;
    m_nextShaped = (m_nextShaped + 1) % m_shaped.size();
    return block;
}
