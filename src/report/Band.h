#pragma once

#include "PageItem.h"

#include <QVector>

#include <utility>

// A section laid out for one row: its height and its items, from the band's
// top-left corner. The page flow stacks bands on pages; one that does not fit
// in the room left is split: what lies above the cut stays, a paragraph that
// crosses it is divided between two lines, and the rest moves on.
struct Band
{
    double height = 0;
    QVector<PageItem> items;

    void translate(double dx, double dy);

    // The part above `cut`, and the rest moved up to start at the band's top.
    // With `force` the topmost item goes into the first part even when it does
    // not fit (its first line, for a text): on an empty page something must go.
    std::pair<Band, Band> split(double cut, bool force) const;

private:
    static void splitText(const PageItem &item, double cut, bool atTop, Band &head, Band &tail);
    static int linesAbove(const PageItem &item, double cut);
    static PageItem firstLines(const PageItem &item, int count);
    static PageItem otherLines(const PageItem &item, int count);
};
