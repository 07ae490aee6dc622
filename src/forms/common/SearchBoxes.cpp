/*
 * Turns the text of a group of line edits into one filter on a dataset. The constructor builds
 * each edit and remembers it with its field; a text change then runs search(), which collects a
 * term from each box and hands them to applyFilter(). After searchOnDemand() the edits no longer
 * trigger that path, and Enter reaches search() through the event filter instead.
 */
#include "SearchBoxes.h"

#include "DataSource.h"
#include "Dataset.h"
#include "FocusColours.h"
#include "NavigationKeys.h"
#include "StandardError.h"
#include "TextHelpers.h"
#include "WindowsColour.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <numeric>

SearchBoxes::SearchBoxes(const QString &title, const QList<Box> &boxes, DataSource *source, RowHabits habits, QWidget *parent)
    : QGroupBox(title, parent), m_source(source)
{
    auto *grid = new QGridLayout(this);
    for (const Box &box : boxes) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(box.objectName);
        edit->setAccessibleName(box.label);
        auto *label = new QLabel(box.label, this);
        label->setBuddy(edit);
        // Each box takes two grid columns, label then edit: gridColumn 1 puts them in columns 2
        // and 3. Only the edit columns stretch.
        grid->addWidget(label, box.gridRow, 2 * box.gridColumn);
        grid->addWidget(edit, box.gridRow, 2 * box.gridColumn + 1);
        grid->setColumnStretch(2 * box.gridColumn + 1, 1);
        if (habits == RowHabits::All || habits == RowHabits::ColoursOnly)
            FocusColours::attach(edit);
        if (habits == RowHabits::All || habits == RowHabits::KeysOnly)
            NavigationKeys::attach(edit);
        // The call through the member pointer is virtual, so a subclass's search() runs.
        connectGuarded(edit, &QLineEdit::textChanged, this, &SearchBoxes::search);
        m_boxes.append({box.field, edit, box.exact});
    }
    // Must follow the loop, since it indexes m_boxes by position in 'boxes'.
    setTabOrder(boxes);
}

void SearchBoxes::setTabOrder(const QList<Box> &boxes)
{
    // Sorts indices and leaves m_boxes in filter order. Boxes at (row 0, column 0), (0, 1) and (1,
    // 0) give the order 0, 2, 1.
    QList<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::pair(boxes[a].gridColumn, boxes[a].gridRow) < std::pair(boxes[b].gridColumn, boxes[b].gridRow);
    });
    for (int k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(m_boxes[order[k - 1]].edit, m_boxes[order[k]].edit);
}

QLineEdit *SearchBoxes::box(const QString &objectName) const
{
    for (const Searched &searched : m_boxes)
        if (searched.edit->objectName() == objectName)
            return searched.edit;
    return nullptr;
}

// While the boxes search as typed, each one that held text triggers its own search() here; after
// searchOnDemand() the filter stays until the next search().
void SearchBoxes::clear()
{
    for (const Searched &searched : m_boxes)
        searched.edit->clear();
}

void SearchBoxes::setBackground(qint64 colour)
{
    QPalette painted = palette();
    painted.setColor(QPalette::Window, WindowsColour::toQColor(colour));
    setPalette(painted);
    setAutoFillBackground(true);
}

void SearchBoxes::searchOnDemand()
{
    for (const Searched &searched : std::as_const(m_boxes)) {
        // A null slot drops every connection from this signal to the group, which is needed
        // because the connected lambda cannot be named.
        disconnect(searched.edit, &QLineEdit::textChanged, this, nullptr);
        searched.edit->installEventFilter(this);
    }
}

bool SearchBoxes::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Qt calls this filter from its event loop, so errors must be caught here.
        guarded([&] { search(); });
        return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        if (QWidget *next = NavigationKeys::neighbour(edit, key == Qt::Key_Down))
            next->setFocus(Qt::TabFocusReason);
        // The key is consumed even when there is no neighbour to move to.
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void SearchBoxes::search()
{
    QList<Term> terms;
    for (const Searched &searched : m_boxes)
        terms.append({searched.field, searched.edit->text(), searched.exact});
    applyFilter(m_source->dataset(), terms);
}

// Nome with "D'A" gives Nome like 'D''A*'; if exact, Nome = 'D''A'.
QString SearchBoxes::filterText(const QList<Term> &terms)
{
    QStringList conditions;
    for (const Term &term : terms)
        if (!term.text.isEmpty() && term.text != QLatin1String("*"))
            conditions.append(term.field + (term.exact ? QStringLiteral(" = '") : QStringLiteral(" like '"))
                              + RaddoppiaApici(term.text) + (term.exact ? QStringLiteral("'") : QStringLiteral("*'")));
    return conditions.join(QStringLiteral(" and "));
}

void SearchBoxes::applyFilter(Dataset *query, const QList<Term> &terms)
{
    query->setFiltered(true);
    query->setFilter(QString());
    const QString filter = filterText(terms);
    if (!filter.isEmpty())
        query->setFilter(filter);
}
