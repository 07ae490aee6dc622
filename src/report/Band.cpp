/*
 * Moves a laid-out band and cuts it in two. A split compares each item's edges with the cut and
 * sends it to the head or the tail; only a text with lines is divided, by counting the lines that
 * end above the cut and making two copies with different line ranges. What goes to the tail is
 * then moved up by the same distance.
 */
#include "Band.h"

#include <algorithm>
#include <limits>

namespace {

// Rounding noise of sums of millimetres, far below anything visible.
constexpr double epsilon = 1e-6;

} // namespace

void Band::translate(double dx, double dy)
{
    for (PageItem &item : items)
        item.translate(dx, dy);
}

std::pair<Band, Band> Band::split(double cut, bool force) const
{
    Band head;
    Band tail;
    head.height = cut;
    double topmost = std::numeric_limits<double>::max();
    for (const PageItem &item : items)
        topmost = std::min(topmost, item.rect.top());

    for (const PageItem &item : items) {
        // Items side by side at the same height all count as topmost, so a forced split takes them
        // together.
        const bool atTop = force && item.rect.top() <= topmost + epsilon;
        // With a cut at 100, an item from 80 to 100 stays and one from 100 to 120 moves on. A
        // picture from 90 to 110 cannot be divided and moves on whole, unless it is at the top of
        // a forced split.
        if (item.rect.bottom() <= cut + epsilon)
            head.items.append(item);
        else if (item.rect.top() >= cut - epsilon && !atTop)
            tail.items.append(item);
        else if (item.kind() == ObjectKind::Text && item.lineCount > 0)
            splitText(item, cut, atTop, head, tail);
        else
            (atTop ? head : tail).items.append(item);
    }

    // Starting from the full height gives an empty tail a height of 0. In a band 120 high whose
    // first tail item is at 95, the tail moves up by 95 and is 25 high.
    double resume = height;
    for (const PageItem &item : std::as_const(tail.items))
        resume = std::min(resume, item.rect.top());
    tail.translate(0, -resume);
    tail.height = std::max(0.0, height - resume);
    return {head, tail};
}

// A text across the cut: the lines above it stay, the others move on.
void Band::splitText(const PageItem &item, double cut, bool atTop, Band &head, Band &tail)
{
    int count = linesAbove(item, cut);
    // One line goes even if it is too tall for the room; otherwise a forced split could leave the
    // text as it was.
    if (count == 0 && atTop)
        count = 1;
    if (count == 0) {
        tail.items.append(item);
    } else if (count == item.lineCount) {
        // Every line fits; only empty room of the object lies beyond the cut.
        PageItem part = firstLines(item, count);
        part.rect.setBottom(std::max(part.rect.bottom(), cut));
        head.items.append(part);
    } else {
        head.items.append(firstLines(item, count));
        tail.items.append(otherLines(item, count));
    }
}

int Band::linesAbove(const PageItem &item, double cut)
{
    const QVector<LaidText::Line> &lines = item.text->lines;
    int count = 0;
    while (count < item.lineCount) {
        const int index = item.firstLine + count;
        if (item.rect.top() + item.lineTop(index) + lines.at(index).height > cut + epsilon)
            break;
        ++count;
    }
    return count;
}

PageItem Band::firstLines(const PageItem &item, int count)
{
    PageItem part = item;
    part.lineCount = count;
    const int last = item.firstLine + count - 1;
    part.rect.setHeight(item.lineTop(last) + item.text->lines.at(last).height);
    return part;
}

PageItem Band::otherLines(const PageItem &item, int count)
{
    PageItem part = item;
    const int first = item.firstLine + count;
    part.firstLine = first;
    part.lineCount = item.lineCount - count;
    // The first moved line now starts at the top of its box. The new top is worked out from the
    // uncut item, whose lineTop still counts from the old corner.
    part.textTop = 0;
    part.rect.setTop(item.rect.top() + item.lineTop(first));
    return part;
}
