/*
 * Moves an item and derives from its position where its text lines and its drawn line lie.
 */
#include "PageItem.h"

void PageItem::translate(double dx, double dy)
{
    rect.translate(dx, dy);
    if (!clip.isNull())
        clip.translate(dx, dy);
}

double PageItem::lineTop(int index) const
{
    const QVector<LaidText::Line> &lines = text->lines;
    return textTop + lines.at(index).top - lines.at(firstLine).top;
}

QLineF PageItem::line() const
{
    // The template's line shifts by as much as the item has moved from its object's rectangle.
    return object->line.translated(rect.topLeft() - object->rect.topLeft());
}
