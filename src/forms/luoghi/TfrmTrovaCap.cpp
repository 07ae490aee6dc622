#include "TfrmTrovaCap.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "GridLayoutMenu.h"
#include "PictureButton.h"
#include "SearchBoxes.h"
#include "StandardError.h"
#include "Tform_DB.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

bool TrovaCapAnnullato = false;
TfrmTrovaCap *frmTrovaCap = nullptr;

TfrmTrovaCap::TfrmTrovaCap(Tform_DB &db, QWidget *parent)
    : ProgramWindow({QStringLiteral("frmTrovaCap"), QStringLiteral("Trova Cap"), 0, QSize(800, 560), true, true}, parent),
      m_db(db)
{
    // No buttons in the title bar: the finder is left with "Indietro" or a choice.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                    QStringLiteral("indietro"), this);
    toolBar()->addWidget(spdIndietro);
    toolBar()->addStretch();

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(db.SourceIndirizzi);
    DBGrid1->setColumns({{QStringLiteral("Frazione"), QStringLiteral("Frazione"), 224},
                         {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), 275},
                         {QStringLiteral("NumeroCivico"), QStringLiteral("Civico"), 163},
                         {QStringLiteral("Cap"), QStringLiteral("Cap"), 82}});
    layoutMenu =
        GridLayoutMenu::join(DBGrid1, QStringLiteral("frmTrovaCap"), GridLayoutCaptions::resetColonne(), db.TableGriglie);
    windowLayout()->addWidget(DBGrid1, 1);

    GroupBox1 = new SearchBoxes(QStringLiteral("Cerca"),
                                {{QStringLiteral("Frazione"), QStringLiteral("Edit1"), QStringLiteral("Frazione"), 0, 0},
                                 {QStringLiteral("Indirizzo"), QStringLiteral("Edit2"), QStringLiteral("Indirizzo"), 0, 1}},
                                db.SourceIndirizzi, RowHabits::All, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    windowLayout()->addWidget(GroupBox1);
    Edit1 = GroupBox1->box(QStringLiteral("Edit1"));
    Edit2 = GroupBox1->box(QStringLiteral("Edit2"));

    connectGuarded(spdIndietro, &QToolButton::clicked, this, &TfrmTrovaCap::spdIndietroClick);
    connectGuarded(DBGrid1, &DataGrid::dblClick, this, &TfrmTrovaCap::DBGrid1DblClick);
}

void TfrmTrovaCap::spdIndietroClick()
{
    TrovaCapAnnullato = true;
    accept();
}

void TfrmTrovaCap::DBGrid1DblClick()
{
    // With no street shown there is nothing to choose.
    if (m_db.TableIndirizzi->recordCount() == 0)
        return;
    TrovaCapAnnullato = false;
    accept();
}
