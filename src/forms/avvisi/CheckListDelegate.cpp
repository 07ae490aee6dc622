/*
 * Cuts each item's text at the first '|' before drawing, so "Rossi|12" shows "Rossi".
 */
#include "CheckListDelegate.h"

#include "TextHelpers.h"

QString CheckListDelegate::shownText(const QString &text)
{
    return EstraiCampo(text, 1, u'|');
}

void CheckListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Must come first, as it fills the option that the next lines adjust.
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = shownText(option->text);
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideRight;
}
