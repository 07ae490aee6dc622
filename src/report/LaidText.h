#pragma once

#include "TextKey.h"

#include <QString>
#include <QVector>

#include <memory>

class TextBlock;

// A text broken into lines at its width: per line its top and height in
// millimetres from the text's top, and where it lies in the characters. It
// holds no glyphs, so that laid-out pages stay small; the text cache shapes the
// glyphs again when a page is painted and the ones of the layout are gone.
struct LaidText
{
    struct Line
    {
        double top = 0;
        double height = 0;
        int start = 0;
        int length = 0;
    };

    TextKey key;
    QVector<Line> lines;

    // From the top of the first line to the bottom of the last.
    double height() const;
    // The printed characters of a line: without the forced break and trailing blanks.
    QString lineText(int index) const;

    // The glyphs shaped for it last, while the text cache still keeps them.
    mutable std::weak_ptr<const TextBlock> glyphs;
};
