#include "SimpleListWindow.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "FocusColours.h"
#include "NavigationKeys.h"
#include "SimpleEditWindow.h"
#include "SimpleTableWindows.h"
#include "StandardError.h"
#include "TextHelpers.h"
#include "Tform_DB.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

ProgramWindow::Frame listFrame(const SimpleTable &table)
{
    return {QString::fromUtf8(table.listName), QString::fromUtf8(table.listCaption), table.listHelp, QSize(440, 540),
            table.resizable};
}

} // namespace

SimpleListWindow::SimpleListWindow(SimpleTableId id, Tform_DB &db, QWidget *parent)
    : ListWindow(listFrame(simpleTable(id)), db.*simpleTable(id).source, [id]() -> EditWindow * { return simpleEditWindow(id); },
                 QString::fromUtf8(simpleTable(id).deleteQuestion), parent),
      m_table(simpleTable(id))
{
    DBGrid1->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 380}});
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
    Label1->setBuddy(Edit1);
    boxLayout->addWidget(Label1);
    boxLayout->addWidget(Edit1);
    windowLayout()->addWidget(box);

    if (m_table.searchColours)
        FocusColours::attach(Edit1);
    if (m_table.searchNavigation)
        NavigationKeys::attach(Edit1);
    connectGuarded(Edit1, &QLineEdit::textChanged, this, &SimpleListWindow::Edit1Change);
}

void SimpleListWindow::Edit1Change()
{
    guarded([&] {
        Dataset *q = query();
        q->setFiltered(true);
        q->setFilter(QString());
        const QString text = Edit1->text();
        if (!text.isEmpty() && text != QLatin1String("*"))
            q->setFilter(QStringLiteral("Descrizione like '") + RaddoppiaApici(text) + QStringLiteral("*'"));
    });
}

void SimpleListWindow::initialiseNewRecord()
{
    // One blank lets the row be stored; the editor then shows it empty.
    query()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral(" "));
}

void SimpleListWindow::afterNewRecordStored()
{
    query()->edit();
    query()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QString());
}
