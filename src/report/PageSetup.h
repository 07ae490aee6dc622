#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

// The paper of a template: size, orientation and margins, in millimetres.
struct PageSetup
{
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // left, top, right, bottom
    QMarginsF margins = QMarginsF(15, 15, 15, 15);

    // The sheet as it lies for printing: width and height swapped in landscape.
    QSizeF sheetSize() const;
    // The area inside the margins, from the sheet's top-left corner.
    QRectF contentRect() const;
    // The layout a printer or PDF writer is set to: this sheet without margins,
    // since the engine places everything from the sheet's corner itself.
    QPageLayout pageLayout() const;

    // The largest sheet a template may ask for, A0: no printer or PDF reader
    // takes a larger one, and a page of metres would take the memory to paint.
    static QSizeF largestSheet() { return QSizeF(841, 1189); }
    // Whether a sheet of that size in millimetres fits on A0, either way up.
    static bool fitsLargestSheet(const QSizeF &mm);
};
