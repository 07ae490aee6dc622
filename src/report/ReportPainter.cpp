#include "ReportPainter.h"

#include "LayoutDevice.h"
#include "ReportDocument.h"

#include <QPaintDevice>
#include <QPainter>

void ReportPainter::paintPage(QPainter &painter, const ReportDocument &document, int index)
{
    painter.save();
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    for (const PageItem &item : document.page(index))
        paintItem(painter, item);
    painter.restore();
}

void ReportPainter::paintItem(QPainter &painter, const PageItem &item)
{
    painter.save();
    if (!item.clip.isNull())
        painter.setClipRect(item.clip, Qt::IntersectClip);
    switch (item.kind) {
    case ObjectKind::Text:
        paintText(painter, item);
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
    case ObjectKind::Subreport:
        break;
    }
    painter.restore();
}

// The glyphs were positioned in layout dots: the painter is scaled from
// millimetres to dots and they are drawn where the layout put them.
void ReportPainter::paintText(QPainter &painter, const PageItem &item)
{
    if (item.border > 0) {
        painter.setPen(QPen(item.color, item.border));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
    }
    if (item.lineCount == 0)
        return;
    const TextBlock::Line &first = item.text->lines().at(item.firstLine);
    painter.setPen(item.color);
    painter.translate(item.rect.left() + item.padding, item.rect.top() + item.textTop - first.top);
    const double mmPerDot = LayoutDevice::dotsToMm(1);
    painter.scale(mmPerDot, mmPerDot);
    for (int index = item.firstLine; index < item.firstLine + item.lineCount; ++index) {
        for (const QGlyphRun &run : item.text->lines().at(index).glyphs)
            painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

// Scaled to fit inside its rectangle, proportions kept, placed by its alignment
// across and centred down.
void ReportPainter::paintImage(QPainter &painter, const PageItem &item)
{
    if (item.image.isNull() || item.rect.isEmpty())
        return;
    QSizeF size = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    double left = item.rect.left();
    if (item.align == TextAlign::Center)
        left += (item.rect.width() - size.width()) / 2;
    else if (item.align == TextAlign::Right)
        left += item.rect.width() - size.width();
    const double top = item.rect.top() + (item.rect.height() - size.height()) / 2;
    painter.drawImage(QRectF(QPointF(left, top), size), item.image);
}

void ReportPainter::paintLine(QPainter &painter, const PageItem &item)
{
    painter.setPen(QPen(item.color, item.thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(item.line);
}

void ReportPainter::paintBox(QPainter &painter, const PageItem &item)
{
    painter.setPen(item.border > 0 ? QPen(item.color, item.border) : QPen(Qt::NoPen));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(item.rect);
}
