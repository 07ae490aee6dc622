/*
 * Fits the items into a grid whose cell width is the viewport divided by the column count. The
 * cell is worked out again after each resize and each change of font or style, while the delegate
 * takes care of drawing.
 */
#include "CheckListBox.h"

#include "CheckListDelegate.h"
#include "FullHeightDelegate.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>

// At least one column, since fitGrid divides by this number.
CheckListBox::CheckListBox(int columns, QWidget *parent) : QListWidget(parent), m_columns(std::max(columns, 1))
{
    setItemDelegate(new CheckListDelegate(this));
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitGrid();
}

void CheckListBox::addCheckItem(const QString &text, bool checked)
{
    // Constructing the item with the list as parent also appends it, and the list then owns it.
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::setAllChecked(bool checked)
{
    for (int k = 0; k < count(); ++k)
        item(k)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList CheckListBox::checkedTexts() const
{
    QStringList texts;
    for (int k = 0; k < count(); ++k)
        if (item(k)->checkState() == Qt::Checked)
            texts.append(item(k)->text());
    return texts;
}

void CheckListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    fitGrid();
}

void CheckListBox::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitGrid();
}

// Each item a column's width, and as tall as its text and its check box need.
void CheckListBox::fitGrid()
{
    const int text = FullHeightDelegate::textHeight(fontMetrics()) + 2 * FullHeightDelegate::margin;
    const int box = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this) + 2 * FullHeightDelegate::margin;
    // The division rounds down so that the columns fit: 400 pixels in 3 columns give 133 each, 399
    // in all. The larger height wins, so neither text nor box is cut.
    const QSize cell(std::max(viewport()->width() / m_columns, 1), std::max(text, box));
    // Setting the grid lays the items out again, so an unchanged cell is skipped.
    if (gridSize() != cell)
        setGridSize(cell);
}
