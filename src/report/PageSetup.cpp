#include "PageSetup.h"

QSizeF PageSetup::sheetSize() const
{
    const QSizeF portrait = size.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        return portrait.transposed();
    return portrait;
}

QRectF PageSetup::contentRect() const
{
    return QRectF(QPointF(0, 0), sheetSize()).marginsRemoved(margins);
}

QPageLayout PageSetup::pageLayout() const
{
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
