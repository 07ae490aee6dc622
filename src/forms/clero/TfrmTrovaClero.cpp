/*
 * Sets up the clergy finder by handing its data source and cancel flag to FinderWindow, then
 * giving the grid two columns and sorting by title.
 */
#include "TfrmTrovaClero.h"

#include "DataGrid.h"
#include "Tform_DB.h"

bool TrovaCleroAnnullato = false;
TfrmTrovaClero *frmTrovaClero = nullptr;

TfrmTrovaClero::TfrmTrovaClero(Tform_DB &db, QWidget *parent)
    : FinderWindow({QStringLiteral("frmTrovaClero"), QStringLiteral("Trova Clero"), 0, QSize(640, 480), true, true},
                   db.SourceCercaClero, TrovaCleroAnnullato, parent)
{
    DBGrid1->setColumns({{QStringLiteral("Nominativo"), QStringLiteral("Nominativo"), 320},
                         {QStringLiteral("Qualifica"), QStringLiteral("Qualifica"), 220}});
    DBGrid1->setSortsOnTitleClick(true);
}
