// The marriages' page of the person's record: the person's marriages in a
// grid, each opened in the marriage editor with this person's side fixed.

#include "Clock.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "EditoreMatrimonio.h"
#include "Fedeli.h"
#include "GridLayoutMenu.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "ReadWhenUsed.h"
#include "RecordHelpers.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "TfrmModificaFedeli.h"
#include "WindowEntry.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Puts the tool bar at index 0 and the grid at index 1 of the layout the page already has, ahead
// of whatever that layout held. The page must therefore arrive with a box layout installed, since
// the result of the cast is used as it comes.
void TfrmModificaFedeli::buildMarriagePage(QWidget *page)
{
    // The page's own layout, which holds no rows here.
    auto *layout = qobject_cast<QBoxLayout *>(page->layout());
    auto *tools = new QHBoxLayout;
    spdEliminaMatrimonio = new PictureButton(QStringLiteral("spdEliminaMatrimonio"), QStringLiteral("Elimina"),
                                             QStringLiteral("Elimina il record corrente "), QStringLiteral("elimina"), page);
    spdAggiungiMatrimonio = new PictureButton(QStringLiteral("spdAggiungiMatrimonio"), QStringLiteral("Aggiungi"),
                                              QStringLiteral("Inserisce un nuovo Record"), QStringLiteral("aggiungi"), page);
    spdModificaMatrimonio = new PictureButton(QStringLiteral("spdModificaMatrimonio"), QStringLiteral("Modifica"),
                                              QStringLiteral("Sava le modifiche effettuate"), QStringLiteral("avanti"), page);
    for (PictureButton *button : {spdEliminaMatrimonio, spdAggiungiMatrimonio, spdModificaMatrimonio})
        tools->addWidget(button);
    tools->addStretch();
    // The tool bar and the grid come first and the grid takes the page's height.
    layout->insertLayout(0, tools);

    DBGridMatrimoni = new DataGrid(page);
    DBGridMatrimoni->setObjectName(QStringLiteral("DBGridMatrimoni"));
    DBGridMatrimoni->setDataSource(m_db.SourceFedeliMatrimoniVisualizzazione);
    DBGridMatrimoni->setColumns({{QStringLiteral("Matr_Data"), QStringLiteral("Data"), 80},
                                 {QStringLiteral("Coniuge1"), QStringLiteral("Coniuge1"), 240},
                                 {QStringLiteral("Coniuge2"), QStringLiteral("Coniuge2"), 240},
                                 {QStringLiteral("Matr_Parrocchia"), QStringLiteral("Parrocchia"), 200}});
    marriagesLayout = GridLayoutMenu::join(DBGridMatrimoni, QStringLiteral("frmModificaFedeli"), GridLayoutCaptions::salvaGriglia(),
                                           m_db.TableGriglie);
    layout->insertWidget(1, DBGridMatrimoni, 1);
    // Whatever stood in the layout before now begins at index 2. Its stretch is set to 0, so the
    // grid, inserted with stretch 1, alone takes the spare height.
    for (int k = 2; k < layout->count(); ++k)
        layout->setStretch(k, 0);

    connectGuarded(spdEliminaMatrimonio, &QToolButton::clicked, this, &TfrmModificaFedeli::spdEliminaMatrimonioClick);
    connectGuarded(spdAggiungiMatrimonio, &QToolButton::clicked, this, &TfrmModificaFedeli::spdAggiungiMatrimonioClick);
    connectGuarded(spdModificaMatrimonio, &QToolButton::clicked, this, &TfrmModificaFedeli::spdModificaMatrimonioClick);
    // A double click on the grid takes the same path as the Modifica button, including the save of
    // pending changes.
    connectGuarded(DBGridMatrimoni, &DataGrid::dblClick, this, &TfrmModificaFedeli::spdModificaMatrimonioClick);
}

// Deletes the marriage on the grid's current row. The empty test comes first in the condition, so
// an empty grid asks no question, and a refused question leaves everything as it was.
void TfrmModificaFedeli::spdEliminaMatrimonioClick()
{
    Dataset *marriages = m_db.TableFedeliMatrimoniVisualizzazione;
    if (marriages->isEmpty()
        || !Platform::messages().question(QStringLiteral("Sei sicuro di voler eliminare il matrimonio?"),
                                          QStringLiteral("Messaggio di avviso")))
        return;
    // The key is read as an integer and turned back into text, so it can be joined to the
    // statement without quotes.
    Fedeli::eseguiComando(m_db, QStringLiteral("delete * from FedeliMatrimoni where Id =")
                                    + QString::number(marriages->fieldByName(QStringLiteral("Id_Matrimonio"))->asInteger()));
    // The statement deletes the row without passing through the dataset the grid shows, which has
    // to be read again to lose it.
    marriages->requery();
}

// Stores the new marriage first, with today's date and this person as Coniuge1, and then opens the
// editor on the stored row.
void TfrmModificaFedeli::spdAggiungiMatrimonioClick()
{
    Dataset *marriage = m_db.TableFedeliMatrimoni;
    marriage->setFilter(QString());
    marriage->append();
    // The field takes a date with a time, so today's date is given midnight.
    marriage->fieldByName(QStringLiteral("Matr_Data"))->setValue(QDateTime(Platform::clock().today(), QTime(0, 0)));
    marriage->fieldByName(QStringLiteral("Coniuge1_id"))->setValue(column("Id"));
    // A marriage the archive refused has been told; there is none to edit.
    if (!InserisciRecord(marriage, QStringLiteral("Id")))
        return;
    // Side 1, because the person has just been written in Coniuge1_id; true marks the marriage as
    // newly added, where the Modifica button passes false.
    EditoreMatrimonio::apri(1, true);
}

// Opens the editor on the marriage of the current row, saving the person first when the page has
// unsaved changes.
void TfrmModificaFedeli::spdModificaMatrimonioClick()
{
    Dataset *shown = m_db.TableFedeliMatrimoniVisualizzazione;
    if (shown->isEmpty())
        return;
    // Read before the save and the requery, as both the return to the person's row and the choice
    // of the side below depend on it.
    const qint64 id = column("Id");
    if (changed()) {
        spdSalvaClick();
        // A save the user stopped at a warning opens no marriage.
        if (saveFailed())
            return;
        m_db.TableCercaFedeli->requery();
        // Reading the dataset again can leave it on another row, so it is put back on this person
        // by key.
        m_db.TableCercaFedeli->locate(QStringLiteral("Id"), id);
        requeryIfRead(*m_db.TableConiugi);
    }
    Dataset *marriage = m_db.TableFedeliMatrimoni;
    // A filter left on the table could hide the marriage from the locate that follows.
    marriage->setFilter(QString());
    marriage->locate(QStringLiteral("Id"), shown->fieldByName(QStringLiteral("Id_Matrimonio"))->value());
    // The person may be on either side of a marriage. With person 7, a Coniuge1_id of 7 opens the
    // editor with side 1 and a Coniuge1_id of 12 opens it with side 2.
    EditoreMatrimonio::apri(marriage->fieldByName(QStringLiteral("Coniuge1_id"))->asInteger() == id ? 1 : 2, false);
}
