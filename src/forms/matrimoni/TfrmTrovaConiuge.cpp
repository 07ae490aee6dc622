/*
 * Builds the window in which a spouse is picked: a grid and three search boxes on the same source,
 * so that what is typed narrows the rows shown. The choice is not returned: the marriage editor
 * reads TrovaConiugeAnnullato after the window closes, then takes the person from the current row
 * of TableConiugi. It also calls clearSearch before each showing, as the same window is used
 * again.
 */
#include "TfrmTrovaConiuge.h"

#include "DataGrid.h"
#include "GridLayoutMenu.h"
#include "SearchBoxes.h"
#include "Tform_DB.h"

#include <QVBoxLayout>

bool TrovaConiugeAnnullato = false;
TfrmTrovaConiuge *frmTrovaConiuge = nullptr;

TfrmTrovaConiuge::TfrmTrovaConiuge(Tform_DB &db, QWidget *parent)
    : FinderWindow({QStringLiteral("frmTrovaConiuge"), QStringLiteral("Coniugi"), 0, QSize(720, 520)}, db.SourceConiugi,
                   TrovaConiugeAnnullato, parent)
{
    DBGrid1->setColumns({{QStringLiteral("Cognome"), QStringLiteral("Cognome"), 180},
                         {QStringLiteral("Nome"), QStringLiteral("Nome"), 140},
                         {QStringLiteral("DataNascita"), QStringLiteral("Data Nascita"), 90},
                         {QStringLiteral("Sesso"), QStringLiteral("Sesso"), 50},
                         {QStringLiteral("CodFiscale"), QStringLiteral("CodFiscale"), 150}});
    // The layout menu also makes a title click sort TableConiugi.
    layoutMenu =
        GridLayoutMenu::join(DBGrid1, QStringLiteral("frmTrovaConiuge"), GridLayoutCaptions::resetColonne(), db.TableGriglie);

    // The three boxes stand side by side, in columns 0 to 2. The closing true on "Sesso" asks for
    // the whole value, where the other two match a beginning.
    GroupBox1 = new SearchBoxes(QStringLiteral("Cerca"),
                                {{QStringLiteral("Cognome"), QStringLiteral("Edit1"), QStringLiteral("Cognome"), 0, 0},
                                 {QStringLiteral("Nome"), QStringLiteral("Edit2"), QStringLiteral("Nome"), 0, 1},
                                 {QStringLiteral("Sesso"), QStringLiteral("Edit3"), QStringLiteral("Sesso"), 0, 2, true}},
                                db.SourceConiugi, RowHabits::All, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    windowLayout()->addWidget(GroupBox1);
    // Boxes are found by the object names given above, so the two must be changed together.
    Edit1 = GroupBox1->box(QStringLiteral("Edit1"));
    Edit2 = GroupBox1->box(QStringLiteral("Edit2"));
    Edit3 = GroupBox1->box(QStringLiteral("Edit3"));
}

void TfrmTrovaConiuge::clearSearch()
{
    GroupBox1->clear();
}
