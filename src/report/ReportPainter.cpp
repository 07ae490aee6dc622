/*
 * Draws the laid-out items of one page in list order, so a later item covers an earlier one.
 * paintItems scales the painter once from layout dots to the device's logical resolution; each
 * item, measured in millimetres, is then converted to dots by the method for its kind. Those
 * methods share the painter's pen and brush: each sets the pen it needs, while the brush stays
 * empty between items, so whoever sets a fill clears it again.
 */
#include "ReportPainter.h"

#include "LayoutDevice.h"
#include "ReportDocument.h"
#include "TextBlock.h"
#include "TextCache.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// The painter works in layout dots, the unit the glyphs were placed in, so that
// a text is drawn where the layout put it without a transform of its own.
constexpr double dotsPerMm = LayoutDevice::dotsPerInch / 25.4;

QRectF dots(const QRectF &mm)
{
    return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

double pointsInDots(double points)
{
    return LayoutDevice::pointsToMm(points) * dotsPerMm;
}

// The pen, set only when it changes: most items of a page share one.
void usePen(QPainter &painter, const QColor &color, double width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    const QPen &current = painter.pen();
    // A borderless box leaves the pen switched off; its style then differs from a solid line, so
    // the next item that draws sets its pen afresh.
    if (current.style() == Qt::SolidLine && current.color() == color && current.widthF() == width
        && current.capStyle() == cap)
        return;
    painter.setPen(QPen(color, width, Qt::SolidLine, cap));
}

} // namespace

void ReportPainter::paintPage(QPainter &painter, const ReportDocument &document, int index)
{
    paintItems(painter, document.page(index), document.texts());
}

void ReportPainter::paintItems(QPainter &painter, const QVector<PageItem> &items, TextCache &texts)
{
    painter.save();
    const QPaintDevice *device = painter.device();
    // Scaling multiplies into the transform already on the painter, so a preview's zoom still
    // applies. The save above and the restore at the end confine it to this call.
    painter.scale(device->logicalDpiX() / LayoutDevice::dotsPerInch, device->logicalDpiY() / LayoutDevice::dotsPerInch);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem &item : items)
        paintItem(painter, item, texts);
    painter.restore();
}

void ReportPainter::paintItem(QPainter &painter, const PageItem &item, TextCache &texts)
{
    // A clip of zero width and height means none. Only a clipped item pays for a save and restore,
    // which keeps its clip from cutting the items after it.
    const bool clipped = !item.clip.isNull();
    if (clipped) {
        painter.save();
        painter.setClipRect(dots(item.clip), Qt::IntersectClip);
    }
    switch (item.kind()) {
    case ObjectKind::Text:
        paintText(painter, item, texts);
        break;
    case ObjectKind::Image:
        paintImage(painter, item);
        break;
    case ObjectKind::Line:
        paintLine(painter, item);
        break;
    case ObjectKind::Box:
        paintBox(painter, item);
        break;
    // The layout already put the items of the sub-report's sections on the page as items of their
    // own.
    case ObjectKind::Subreport:
        break;
    }
    if (clipped)
        painter.restore();
}

// The glyphs were positioned in layout dots from their line's top-left corner:
// each line is drawn below the corner where the item shows its first line.
void ReportPainter::paintText(QPainter &painter, const PageItem &item, TextCache &texts)
{
    const ReportObject &object = *item.object;
    if (object.border > 0) {
        usePen(painter, object.color, pointsInDots(object.border));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(dots(item.rect));
    }
    if (item.lineCount == 0)
        return;
    const std::shared_ptr<const TextBlock> block = texts.glyphs(*item.text);
    const double left = (item.rect.left() + object.padding) * dotsPerMm;
    // Glyph runs take only their colour from the pen, so the width does not matter here.
    usePen(painter, object.color, 0);
    // Line numbers count through the whole text, so an item showing a later part of it starts at
    // firstLine, not at 0.
    for (int index = item.firstLine; index < item.firstLine + item.lineCount; ++index) {
        const QPointF lineOrigin(left, (item.rect.top() + item.lineTop(index)) * dotsPerMm);
        for (const QGlyphRun &run : block->glyphs(index))
            painter.drawGlyphRun(lineOrigin, run);
    }
}

// Scaled to fit inside its rectangle, proportions kept, placed by its alignment
// across and centred down.
void ReportPainter::paintImage(QPainter &painter, const PageItem &item)
{
    if (!item.image || item.image->isNull() || item.rect.isEmpty())
        return;
    // A picture of 400 x 200 pixels in a 50 x 50 mm rectangle becomes 50 x 25 mm and starts 12.5
    // mm below the rectangle's top.
    const QSizeF size = QSizeF(item.image->size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    double left = item.rect.left();
    if (item.object->align == TextAlign::Center)
        left += (item.rect.width() - size.width()) / 2;
    else if (item.object->align == TextAlign::Right)
        left += item.rect.width() - size.width();
    const double top = item.rect.top() + (item.rect.height() - size.height()) / 2;
    painter.drawImage(dots(QRectF(QPointF(left, top), size)), *item.image);
}

void ReportPainter::paintLine(QPainter &painter, const PageItem &item)
{
    // The flat cap ends the stroke exactly at the line's two ends; the square cap used elsewhere
    // would lengthen it by half its thickness at each.
    usePen(painter, item.object->color, pointsInDots(item.object->thickness), Qt::FlatCap);
    const QLineF line = item.line();
    painter.drawLine(QLineF(line.p1() * dotsPerMm, line.p2() * dotsPerMm));
}

void ReportPainter::paintBox(QPainter &painter, const PageItem &item)
{
    const ReportObject &object = *item.object;
    if (object.border > 0)
        usePen(painter, object.color, pointsInDots(object.border));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(dots(item.rect));
    painter.setBrush(Qt::NoBrush);
}
