#pragma once

#include "ReportObject.h"
#include "TextBlock.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <memory>

// One thing painted on a page, in millimetres from the page's top-left corner
// (while its band is being built, from the band's top-left corner). A text item
// shows a run of lines of its text block: all of them, or the part of a
// paragraph that falls on this page.
struct PageItem
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;
    // Painting is clipped to this rectangle when it is not null.
    QRectF clip;

    // Text: the block, the lines shown, and where the first of them starts,
    // from the top of `rect`; the left padding.
    std::shared_ptr<const TextBlock> text;
    int firstLine = 0;
    int lineCount = 0;
    double textTop = 0;
    double padding = 0;

    // Text and box: border thickness in millimetres (0 for none), colours.
    double border = 0;
    QColor color = Qt::black;
    QColor fill;

    // Image: the picture and how it sits in `rect` once scaled to fit.
    QImage image;
    TextAlign align = TextAlign::Center;

    // Line: its ends and thickness in millimetres.
    QLineF line;
    double thickness = 0;

    void translate(double dx, double dy);
    // The top of a shown line, from the top of `rect`.
    double lineTop(int index) const;
};
