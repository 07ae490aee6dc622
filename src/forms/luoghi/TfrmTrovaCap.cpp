/*
 * Builds the postcode finder on FinderWindow: a grid of the addresses in db.SourceIndirizzi, a
 * layout menu joined to it and two search boxes on the same source. The flag TrovaCapAnnullato is
 * handed to the base class, which has no other link to it here.
 */
#include "TfrmTrovaCap.h"

#include "DataGrid.h"
#include "GridLayoutMenu.h"
#include "SearchBoxes.h"
#include "Tform_DB.h"

#include <QVBoxLayout>

bool TrovaCapAnnullato = false;
TfrmTrovaCap *frmTrovaCap = nullptr;

TfrmTrovaCap::TfrmTrovaCap(Tform_DB &db, QWidget *parent)
    : FinderWindow({QStringLiteral("frmTrovaCap"), QStringLiteral("Trova Cap"), 0, QSize(800, 560), true, true},
                   db.SourceIndirizzi, TrovaCapAnnullato, parent)
{
    DBGrid1->setColumns({{QStringLiteral("Frazione"), QStringLiteral("Frazione"), 224},
                         {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), 275},
                         {QStringLiteral("NumeroCivico"), QStringLiteral("Civico"), 163},
                         {QStringLiteral("Cap"), QStringLiteral("Cap"), 82}});
    // The grid's columns are set before the menu is joined to it.
    layoutMenu =
        GridLayoutMenu::join(DBGrid1, QStringLiteral("frmTrovaCap"), GridLayoutCaptions::resetColonne(), db.TableGriglie);

    GroupBox1 = new SearchBoxes(QStringLiteral("Cerca"),
                                {{QStringLiteral("Frazione"), QStringLiteral("Edit1"), QStringLiteral("Frazione"), 0, 0},
                                 {QStringLiteral("Indirizzo"), QStringLiteral("Edit2"), QStringLiteral("Indirizzo"), 0, 1}},
                                db.SourceIndirizzi, RowHabits::All, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    windowLayout()->addWidget(GroupBox1);
    // box() looks a control up by the name given in the table above, so both spellings must agree.
    Edit1 = GroupBox1->box(QStringLiteral("Edit1"));
    Edit2 = GroupBox1->box(QStringLiteral("Edit2"));
}
