#pragma once

#include "LaidText.h"

#include <QGlyphRun>
#include <QList>
#include <QVector>

class TextCache;

// A text shaped at its width on the layout device: its lines, as LaidText
// keeps them, and each line's positioned glyphs in layout dots, which paint it
// on any device. The lines break here and nowhere else, the same every time the
// same key is shaped.
//
// A plain text that fits on one line (one style, Latin letters, not justified
// across lines; most cells of a list) takes its glyphs and advances straight
// from the font, at the height and baseline QTextLayout gives a line of that
// style; every other text goes through QTextLayout, which breaks lines, shapes
// scripts and mixes styles.
class TextBlock
{
public:
    TextBlock(const TextKey &key, const TextCache &styles);

    const QVector<LaidText::Line> &lines() const { return m_lines; }
    const QList<QGlyphRun> &glyphs(int line) const { return m_glyphs.at(line); }

private:
    bool layOutPlainLine(const TextKey &key, const TextCache &styles);
    void layOut(const TextKey &key, const TextCache &styles);

    QVector<LaidText::Line> m_lines;
    QVector<QList<QGlyphRun>> m_glyphs;
};
