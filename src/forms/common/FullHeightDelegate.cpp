/*
 * Wraps a view's delegate to enlarge its size hints while passing painting through unchanged.
 * install() puts the wrapper in place, and sizeHint() raises the wrapped height to what
 * textHeight() measures plus margins.
 */
#include "FullHeightDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>

#include <algorithm>

void FullHeightDelegate::install(QAbstractItemView *view)
{
    // Not QComboBox::setItemDelegate(), which deletes the delegate it replaces.
    view->setItemDelegate(new FullHeightDelegate(view->itemDelegate(), view));
}

int FullHeightDelegate::textHeight(const QFontMetrics &metrics)
{
    const QRect capitals = metrics.boundingRect(QStringLiteral("ÈÀÒÙÌÉÓÚ"));
    const QRect descenders = metrics.boundingRect(QStringLiteral("gjpqyÇ"));
    // Tops are negative above the baseline: with ascent 12, descent 4, capitals' top -14 and
    // descenders' bottom 3, above is 2, below is 0 and the result 16 + 2 * 2 = 20.
    const int above = -capitals.top() - metrics.ascent();
    const int below = descenders.bottom() + 1 - metrics.descent();
    return metrics.height() + 2 * std::max({0, above, below});
}

FullHeightDelegate::FullHeightDelegate(QAbstractItemDelegate *wrapped, QObject *parent)
    : QAbstractItemDelegate(parent), m_wrapped(wrapped)
{
    if (m_wrapped)
        connect(m_wrapped, &QAbstractItemDelegate::sizeHintChanged, this, &QAbstractItemDelegate::sizeHintChanged);
}

void FullHeightDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_wrapped)
        m_wrapped->paint(painter, option, index);
}

QSize FullHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // An empty QSize has height -1, so the text height wins.
    QSize size = m_wrapped ? m_wrapped->sizeHint(option, index) : QSize();
    size.setHeight(std::max(size.height(), textHeight(option.fontMetrics) + 2 * margin));
    return size;
}
