/*
 * Draws a cell entirely by itself, without the base class, so the style adds no focus frame, icon
 * or check mark. The layers go background, selection veil, text, and the order matters because
 * each covers the last.
 */
#include "SolidRowDelegate.h"

#include <QPainter>

void SolidRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    QBrush brush(Qt::white);
    // The model may give a colour or a brush; any other type leaves white.
    if (background.userType() == QMetaType::QColor)
        brush = QBrush(background.value<QColor>());
    else if (background.userType() == QMetaType::QBrush)
        brush = background.value<QBrush>();
    painter->save();
    painter->fillRect(option.rect, brush);
    // A selected row shows it under a veil of the selection's colour, through
    // which its own colour still shows.
    if (option.state & QStyle::State_Selected) {
        // The Active group keeps the veil's colour the same when the window loses focus. Alpha 110
        // of 255 covers about 43 percent.
        QColor veil = option.palette.color(QPalette::Active, QPalette::Highlight);
        veil.setAlpha(110);
        painter->fillRect(option.rect, veil);
    }
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(2, 2, 0, 0);
    painter->setClipRect(option.rect);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
