#pragma once

#include "LaidText.h"
#include "ReportObject.h"

#include <QImage>
#include <QLineF>
#include <QRectF>

#include <memory>

// One thing painted on a page, in millimetres from the page's top-left corner
// (while its band is being built, from the band's top-left corner). It names the
// template object it shows, whose kind, name, colours and thicknesses it keeps
// there, and holds only what the layout decided: where it lies, what clips it
// and, for a text, its laid-out text and the lines of it shown (all of them,
// or the part of a paragraph that falls on this page).
struct PageItem
{
    const ReportObject *object = nullptr;
    QRectF rect;
    // Painting is clipped to this rectangle when it is not null.
    QRectF clip;

    // Text: the lines shown, and where the first of them starts, from the top of `rect`.
    std::shared_ptr<const LaidText> text;
    int firstLine = 0;
    int lineCount = 0;
    double textTop = 0;

    // The group kept on one page that the item belongs to (its object's, or
    // that of the sub-report it was printed by), -1 for none.
    int keepGroup = -1;

    // Image: the picture, null for none.
    const QImage *image = nullptr;

    ObjectKind kind() const { return object->kind; }
    void translate(double dx, double dy);
    // The top of a shown line, from the top of `rect`.
    double lineTop(int index) const;
    // A line's two ends where the item now lies.
    QLineF line() const;
};
