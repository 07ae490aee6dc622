#pragma once

#include <QStyledItemDelegate>

// Draws a check list's item with only the first piece of its text split at
// '|', on a single line and vertically centred; the check box as the style
// draws it.
class CheckListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text drawn for an item's text.
    static QString shownText(const QString &text);

    // Public, so that what is drawn can be seen.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
