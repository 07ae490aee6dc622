/*
 * Derives the sheet, the printable area and the printer's layout from the template's paper
 * settings. With the defaults, A4 upright and margins of 15, the sheet is 210 x 297 and the
 * content 180 x 267.
 */
#include "PageSetup.h"

#include <algorithm>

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

bool PageSetup::fitsLargestSheet(const QSizeF &mm)
{
    const QSizeF largest = largestSheet();
    // Comparing short side with short and long with long lets 1189 x 841 pass as 841 x 1189 does;
    // 900 x 900 fails on its shorter side.
    const double shorter = std::min(mm.width(), mm.height());
    const double longer = std::max(mm.width(), mm.height());
    // A tenth of a millimetre for the rounding of a size given in points.
    return shorter <= largest.width() + 0.1 && longer <= largest.height() + 0.1;
}
