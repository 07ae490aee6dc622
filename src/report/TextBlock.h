#pragma once

#include "LaidText.h"

#include <QGlyphRun>
#include <QList>
#include <QVector>

class QTextLayout;
class QTextLine;
class QTextOption;

class TextCache;

// A text shaped at its width on the layout device: its lines, as LaidText
// keeps them, and each line's positioned glyphs in layout dots from the line's
// own top, which paint it on any device. The lines break here and nowhere
// else, the same every time the same key is shaped.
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

    // The characters the line breaking went over to break this text: breaking
    // at word boundaries, QTextLayout measures from a line's start to the end
    // of the run without a break opportunity that crosses the line's end;
    // breaking anywhere, to the line's end. It grows as the text, never as its
    // square (the tests check it; bench/ times it).
    qint64 charactersExamined() const { return m_examined; }

    // A run of characters without a break opportunity longer than this is
    // broken anywhere when a line starts in it.
    static constexpr int longRun = 64;

private:
    class BreakPositions;

    bool layOutPlainLine(const TextKey &key, const TextCache &styles);
    void layOut(const TextKey &key, const TextCache &styles);
    void breakLine(QTextLayout &layout, QTextLine &line, const QTextOption &words, const BreakPositions &breaks, double width);

    QVector<LaidText::Line> m_lines;
    QVector<QList<QGlyphRun>> m_glyphs;
    qint64 m_examined = 0;
};
