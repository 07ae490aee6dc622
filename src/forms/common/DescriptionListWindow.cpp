/*
 * Sets up a list window with one column and a framed search box added to the window's layout. Each
 * change of the box's text runs Edit1Change(), which passes the text to the filter of the window's
 * query, so the rows follow the typing without a separate command.
 */
#include "DescriptionListWindow.h"

#include "DataGrid.h"
#include "FocusColours.h"
#include "NavigationKeys.h"
#include "SearchBoxes.h"
#include "StandardError.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

DescriptionListWindow::DescriptionListWindow(const Frame &frame, DataSource *source, EditorOf editor,
                                             const QString &deleteQuestion, Search search, QWidget *parent)
    : ListWindow(frame, source, std::move(editor), deleteQuestion, parent)
{
    DBGrid1->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 380}});
    // As the only column is also the last one, it fills the width of the grid.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("Panel1"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *boxLayout = new QVBoxLayout(box);
    Label1 = new QLabel(QStringLiteral("Ricerca Per Descrizione"), box);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: #0000ff;"));
    Edit1 = new QLineEdit(box);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);
    boxLayout->addWidget(Label1);
    boxLayout->addWidget(Edit1);
    windowLayout()->addWidget(box);

    // Either habit is attached only when the caller's Search asks for it; the filter works without
    // them.
    if (search.colours)
        FocusColours::attach(Edit1);
    if (search.navigation)
        NavigationKeys::attach(Edit1);
    // textChanged() also fires when code sets the text, so filling Edit1 from a program filters
    // the list just as typing does.
    connectGuarded(Edit1, &QLineEdit::textChanged, this, &DescriptionListWindow::Edit1Change);
}

void DescriptionListWindow::Edit1Change()
{
    SearchBoxes::applyFilter(query(), {{QStringLiteral("Descrizione"), Edit1->text()}});
}
