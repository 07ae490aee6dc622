#include "SimpleEditWindow.h"

#include "DataEdit.h"
#include "FocusColours.h"
#include "NavigationKeys.h"
#include "Tform_DB.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

ProgramWindow::Frame editorFrame(const SimpleTable &table)
{
    return {QString::fromUtf8(table.editorName), QString::fromUtf8(table.editorCaption), table.editorHelp,
            QSize(440, 165), table.resizable};
}

} // namespace

SimpleEditWindow::SimpleEditWindow(SimpleTableId id, Tform_DB &db, QWidget *parent)
    : EditWindow(editorFrame(simpleTable(id)), db.*simpleTable(id).query, parent), m_table(simpleTable(id))
{
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("Panel1"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *boxLayout = new QVBoxLayout(box);
    Label1 = new QLabel(QStringLiteral("Descrizione"), box);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEdit2 = new DataEdit(box);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(db.*m_table.source);
    DBEdit2->setDataField(QStringLiteral("Descrizione"));
    Label1->setBuddy(DBEdit2);
    boxLayout->addWidget(Label1);
    boxLayout->addWidget(DBEdit2);
    boxLayout->addStretch();
    windowLayout()->addWidget(box, 1);

    FocusColours::attach(DBEdit2, m_table.colourDataAwareOnly ? FocusColours::Controls::DataAwareOnly
                                                              : FocusColours::Controls::Any);
    NavigationKeys::attach(DBEdit2);
    trackChanges(DBEdit2);
}

bool SimpleEditWindow::checksPass()
{
    const QString text = DBEdit2->text();
    const bool refused = text.isEmpty() || (!m_table.blankAccepted && text == QLatin1String(" "));
    if (refused)
        refuse(QStringLiteral("Attenzione manca la Descrizione"), QString::fromUtf8(m_table.errorCaption), DBEdit2);
    return !refused;
}
