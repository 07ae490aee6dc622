/*
 * Sets up the list of the faithful's categories on the data module's source and adds the handling
 * of their colour. A new category starts white, a deletion first clears the colour copied into the
 * persons' rows, and the editor is handed the colour of the query's current row.
 */
#include "TfrmGrigliaCategorieFedeli.h"

#include "CategorieFedeli.h"
#include "Dataset.h"
#include "RecordHelpers.h"
#include "SqlCommand.h"
#include "TfrmModificaCategorieFedeli.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "WindowsColour.h"

TfrmGrigliaCategorieFedeli *frmGrigliaCategorieFedeli = nullptr;

TfrmGrigliaCategorieFedeli::TfrmGrigliaCategorieFedeli(Tform_DB &db, QWidget *parent)
    : DescriptionListWindow({QStringLiteral("frmGrigliaCategorieFedeli"), QStringLiteral("Categorie Fedeli"), helpContext, QSize(440, 540)},
                            db.SourceCategoriaFedeli, []() -> EditWindow * { return &openedWindow(frmModificaCategorieFedeli); },
                            QStringLiteral("Sei sicuro di voler eliminare la Categoria?"), {true, true}, parent),
      m_db(db)
{
}

void TfrmGrigliaCategorieFedeli::initialiseNewRecord()
{
    // isColour treats white as no colour, so a new category paints nothing until another one is
    // chosen.
    query()->fieldByName(QStringLiteral("ColoreCategoria"))->setAsInteger(WindowsColour::white);
}

void TfrmGrigliaCategorieFedeli::deleteRecord()
{
    const qint64 id = query()->fieldByName(QStringLiteral("ID"))->asInteger();
    SqlCommand command(m_db.Connessione);
    // This has to run before the category is deleted: the statement joins FedeliCategoria, so
    // without the category's row it would match no person and the copies would stay.
    command.setCommandText(CategorieFedeli::annullaColore(id));
    command.execute();
    EliminaRecord(query(), QStringLiteral("Id"));
    // The faithful list shows its persons without the colour.
    m_db.TableCercaFedeli->requery();
}

void TfrmGrigliaCategorieFedeli::beforeEditorShown()
{
    openedWindow(frmModificaCategorieFedeli).showColour(query()->fieldByName(QStringLiteral("ColoreCategoria"))->asInteger());
}
