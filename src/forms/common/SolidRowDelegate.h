#pragma once

#include <QStyledItemDelegate>

// Paints every cell of a grid the same way whatever its focus: the row's
// background from the model (white when it gives none), then the text in
// black, 2 pixels right of and below the cell's top-left corner. A list that
// colours its rows by their meaning keeps the colours visible on the selected
// rows too: a selected row is veiled in the selection's colour, not repainted.
class SolidRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
