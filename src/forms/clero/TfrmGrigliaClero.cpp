/*
 * Fills the shared list window with the clergy columns, a layout menu and two search boxes on the
 * same source as the list, and prepares a new member's row with its first values.
 */
#include "TfrmGrigliaClero.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "GridLayoutMenu.h"
#include "Personalizzazioni.h"
#include "SearchBoxes.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "TfrmModificaClero.h"

#include <QVBoxLayout>

TfrmGrigliaClero *frmGrigliaClero = nullptr;

// The editor is given as a function and looked up only when that function is called, so this
// window can be made before the editor exists.
TfrmGrigliaClero::TfrmGrigliaClero(Tform_DB &db, QWidget *parent)
    : ListWindow(
        {QStringLiteral("frmGrigliaClero"), QStringLiteral("Clero"), helpContext, QSize(640, 520), true, true}, db.SourceClero,
        []() -> EditWindow * { return &openedWindow(frmModificaClero); }, QStringLiteral("Sei sicuro di voler eliminare il record selezionato?"),
        parent),
      m_db(db)
{
    DBGrid1->setColumns({{QStringLiteral("Nominativo"), QStringLiteral("Nominativo"), 320},
                         {QStringLiteral("Qualifica"), QStringLiteral("Qualifica"), 220}});
    layoutMenu =
        GridLayoutMenu::join(DBGrid1, QStringLiteral("frmGrigliaClero"), GridLayoutCaptions::salvaLaGriglia(), db.TableGriglie);

    GroupBox1 = new SearchBoxes(QStringLiteral("Cerca Per:"),
                                {{QStringLiteral("Nominativo"), QStringLiteral("Edit1"), QStringLiteral("Nominativo"), 0, 0},
                                 {QStringLiteral("Qualifica"), QStringLiteral("Edit2"), QStringLiteral("Qualifica"), 0, 1}},
                                db.SourceClero, RowHabits::All, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setBackground(SearchBoxes::lightGreen);
    windowLayout()->addWidget(GroupBox1);
    // The boxes are found by the object names given in the list above, so a name changed there has
    // to be changed here too.
    Edit1 = GroupBox1->box(QStringLiteral("Edit1"));
    Edit2 = GroupBox1->box(QStringLiteral("Edit2"));
}

void TfrmGrigliaClero::beforeNewRecord()
{
    // The boxes are emptied before the row is made, since a new member need not match a search
    // left in them.
    GroupBox1->clear();
}

void TfrmGrigliaClero::initialiseNewRecord()
{
    query()->fieldByName(QStringLiteral("Vescovo"))->setAsBoolean(false);
    // Comes after the fixed value, so a personalised value for Vescovo would replace it.
    ApplicaPersonalizzazioni(QStringLiteral("Clero"), query(), m_db.TablePersonalizzazioni);
}
