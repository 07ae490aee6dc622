#pragma once

#include "LaidText.h"
#include "TextKey.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QVector>

#include <memory>
#include <vector>

class TextBlock;

// The texts of one layout, measured and shaped. A key is laid out once while it
// keeps coming back (a town, a surname), and its glyphs are kept while its page
// is being painted; both stores are bounded, so that a report of any length
// holds only the texts of its last pages, and memory stays flat as the rows grow.
// A text dropped from the stores is shaped again, into the same lines, when it
// is needed again.
class TextCache
{
public:
    // Texts measured and kept for reuse, in each of the two generations.
    static constexpr int measuredPerGeneration = 4096;
    // Shaped texts kept: more than a page of the densest list prints.
    static constexpr int shapedKept = 2048;

    // What a line of plain text in a style is drawn with: the font's glyphs and
    // advances, and the height and baseline, in layout dots, that QTextLayout
    // gives one line of the style, so that a line drawn either way sits alike.
    struct PlainLine
    {
        QRawFont font;
        double height = 0;
        double baseline = 0;
    };

    TextCache();

    // The style of a font: its index, the same for the same font.
    int style(const QFont &font);
    const QFont &font(int style) const { return m_fonts.at(style); }
    const PlainLine &plainLine(int style) const { return m_plainLines.at(style); }

    // The text of a key broken into lines; the same object while the key is kept.
    std::shared_ptr<const LaidText> laidOut(const TextKey &key);
    // The glyphs of a laid-out text.
    std::shared_ptr<const TextBlock> glyphs(const LaidText &text);

private:
    std::shared_ptr<const TextBlock> shape(const TextKey &key);

    QVector<QFont> m_fonts;
    QVector<PlainLine> m_plainLines;
    QHash<QFont, int> m_styles;
    QHash<TextKey, std::shared_ptr<const LaidText>> m_recent;
    QHash<TextKey, std::shared_ptr<const LaidText>> m_older;
    std::vector<std::shared_ptr<const TextBlock>> m_shaped;
    size_t m_nextShaped = 0;
};
