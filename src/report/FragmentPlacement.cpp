/*
 * Rewrites the coordinates of a fragment's objects in place, passing every corner and line end
 * through one mapping, and goes down into sub-reports on a copy of their body.
 */
#include "FragmentPlacement.h"

#include "ReportBody.h"

#include <memory>

void FragmentPlacement::place(QVector<ReportObject> &objects, QPointF offset, double across)
{
    for (ReportObject &object : objects)
        place(object, offset, across);
}

void FragmentPlacement::place(ReportObject &object, QPointF offset, double across)
{
    if (object.kind == ObjectKind::Line) {
        object.line = QLineF(moved(object.line.p1(), offset, across), moved(object.line.p2(), offset, across));
        // A line may run leftwards or upwards; normalizing keeps its rectangle's width and height
        // from being negative.
        object.rect = QRectF(object.line.p1(), object.line.p2()).normalized();
        return;
    }
    object.rect = QRectF(moved(object.rect.topLeft(), offset, across),
                         QSizeF(object.rect.width() * across, object.rect.height()));
    // The objects of a sub-report are placed from its corner: they spread, they do not move.
    if (object.body && across != 1) {
        // The body is held by a shared pointer, so it is copied before scaling; other holders keep
        // their widths.
        auto body = std::make_shared<ReportBody>(*object.body);
        for (ReportSection &section : body->sections)
            place(section.objects, QPointF(), across);
        object.body = body;
    }
}

QPointF FragmentPlacement::moved(QPointF point, QPointF offset, double across)
{
    // The offset is not scaled: x 50 with across 1.5 and an offset of 10 lands at 85.
    return QPointF(offset.x() + point.x() * across, offset.y() + point.y());
}
