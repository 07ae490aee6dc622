#pragma once

#include "ReportObject.h"
#include "ComposedText.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QVector>

// A text laid out into lines at a given width on the layout device. It keeps,
// per line, its top and height in millimetres from the block's top, its text
// (for the page dump) and its positioned glyphs, in layout dots, which paint it
// on any device: the lines break once, here, and nowhere else.
class TextBlock
{
public:
    struct Line
    {
        double top = 0;
        double height = 0;
        QString text;
        QList<QGlyphRun> glyphs;
    };

    TextBlock(const ComposedText &text, const QFont &font, TextAlign align, double widthMm, double lineSpacing);

    const QVector<Line> &lines() const { return m_lines; }
    // From the top of the first line to the bottom of the last.
    double height() const;

private:
    QVector<Line> m_lines;
};
