#pragma once

#include <QStyledItemDelegate>

// Paints every cell of a grid the same way whatever its selection or focus:
// the row's background from the model (white when it gives none), then the
// text in black, 2 pixels right of and below the cell's top-left corner. A list
// that colours its rows by their meaning keeps the colours visible on the
// selected rows too; the grid's row titles show where the selection is.
class SolidRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
