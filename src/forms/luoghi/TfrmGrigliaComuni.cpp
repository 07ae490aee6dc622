/*
 * Sets up the list window of the municipalities on db.SourceComuni: the grid's columns, a layout
 * menu joined to that grid and six search boxes working on the same source. The base class
 * receives the editor as a function and not as a window. A new row passes through
 * initialiseNewRecord, which gives it a placeholder postcode.
 */
#include "TfrmGrigliaComuni.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "GridLayoutMenu.h"
#include "SearchBoxes.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "TfrmModificaComuni.h"

#include <QVBoxLayout>

TfrmGrigliaComuni *frmGrigliaComuni = nullptr;

// The lambda runs only when the base class calls it, so the list can be built while
// frmModificaComuni is still null.
TfrmGrigliaComuni::TfrmGrigliaComuni(Tform_DB &db, QWidget *parent)
    : ListWindow(
        {QStringLiteral("frmGrigliaComuni"), QStringLiteral("Comuni"), helpContext, QSize(900, 640), true, true}, db.SourceComuni,
        []() -> EditWindow * { return &openedWindow(frmModificaComuni); }, QStringLiteral("Sei sicuro di voler eliminare il Comune ?"), parent)
{
    DBGrid1->setColumns({{QStringLiteral("Comune"), QStringLiteral("Comune"), 300},
                         {QStringLiteral("Provincia"), QStringLiteral("Prov."), 40},
                         {QStringLiteral("Cap"), QStringLiteral("Cap"), 80},
                         {QStringLiteral("COD_ISTAT"), QStringLiteral("Cod. Istat"), 80},
                         {QStringLiteral("CODICE_F"), QStringLiteral("Cod. Belfiore"), 80},
                         {QStringLiteral("PrefNaz"), QStringLiteral("Prefisso Tel."), 80}});
    // Joined after setColumns, so the menu meets a grid that already has its six columns.
    layoutMenu = GridLayoutMenu::join(DBGrid1, QStringLiteral("frmGrigliaComuni_Griglia"), GridLayoutCaptions::salvaGriglia(),
                                      db.TableGriglie);

    // In the order their conditions join the filter; "Descrizione", "Provincia"
    // and "Cap" on the left, the codes on the right.
    GroupBox1 = new SearchBoxes(QStringLiteral("Cerca Per:"),
                                {{QStringLiteral("Descrizione"), QStringLiteral("Edit1"), QStringLiteral("Comune"), 0, 0},
                                 {QStringLiteral("Codice Istat"), QStringLiteral("Edit2"), QStringLiteral("COD_ISTAT"), 0, 1},
                                 {QStringLiteral("Codice Belfiore"), QStringLiteral("Edit3"), QStringLiteral("CODICE_F"), 1, 1},
                                 {QStringLiteral("Provincia"), QStringLiteral("Edit4"), QStringLiteral("Provincia"), 1, 0},
                                 {QStringLiteral("Prefisso"), QStringLiteral("Edit5"), QStringLiteral("PrefNaz"), 2, 1},
                                 {QStringLiteral("Cap"), QStringLiteral("txtCap"), QStringLiteral("Cap"), 2, 0}},
                                db.SourceComuni, RowHabits::All, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setBackground(SearchBoxes::lightGreen);
    windowLayout()->addWidget(GroupBox1);
    // The boxes are found by the names given in the table above, so a name changed there must
    // change here too. The two numbers ending each entry there are line and column: "Provincia",
    // fourth in the filter, has 1, 0 and so stands on the second line, at the left.
    Edit1 = GroupBox1->box(QStringLiteral("Edit1"));
    Edit2 = GroupBox1->box(QStringLiteral("Edit2"));
    Edit3 = GroupBox1->box(QStringLiteral("Edit3"));
    Edit4 = GroupBox1->box(QStringLiteral("Edit4"));
    Edit5 = GroupBox1->box(QStringLiteral("Edit5"));
    txtCap = GroupBox1->box(QStringLiteral("txtCap"));
}

void TfrmGrigliaComuni::initialiseNewRecord()
{
    // Written as text, leading zeros kept: no municipality has this postcode, so
    // the row shows plainly that its own is still to be written.
    query()->fieldByName(QStringLiteral("Cap"))->setAsString(QStringLiteral("00000"));
}
