#pragma once

#include <QAbstractItemDelegate>
#include <QPointer>

class QAbstractItemView;
class QFontMetrics;

// Items as tall as their text really is. Some fonts draw the accents of
// capitals (È, À, Ò) above their ascent, and some styles make a drop-down's
// item no taller than the font's line, which cuts those accents off at the
// top. This delegate wraps the one a view already has: it paints as that one
// does and only asks for a height that holds the whole text, with a margin
// above and below. Meant for lists whose items are not edited in place.
class FullHeightDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    // The room kept above and below the text of an item or a grid row.
    static constexpr int margin = 2;

    // Wraps the view's current delegate in one of these, owned by the view.
    static void install(QAbstractItemView *view);
    // The height a line of text of this font needs when it is centred in its
    // row: the font's line height, and on each side as much again as its
    // accented capitals rise above the ascent or its descenders fall below the
    // descent.
    static int textHeight(const QFontMetrics &metrics);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    FullHeightDelegate(QAbstractItemDelegate *wrapped, QObject *parent);

    QPointer<QAbstractItemDelegate> m_wrapped;
};
