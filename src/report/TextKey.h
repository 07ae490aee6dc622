#pragma once

#include "ReportObject.h"

#include <QString>
#include <QVector>

// What a text is laid out from: its characters, the style of each run, and the
// width, alignment and line spacing of its object. Two texts of one key break
// into the same lines, so a layout measures each key once, whichever object
// prints it: a town, a surname, a category that comes back row after row.
struct TextKey
{
    QString text;
    // The style of the whole text (an index into the layout's styles, see
    // TextCache)...
    int style = 0;
    // ...or, for a text of several styles, a (length, style) pair per run.
    QVector<int> runs;
    double widthMm = 0;
    double lineSpacing = 1;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextKey &other) const
    {
        return style == other.style && widthMm == other.widthMm && lineSpacing == other.lineSpacing
            && align == other.align && text == other.text && runs == other.runs;
    }
};

size_t qHash(const TextKey &key, size_t seed = 0);
