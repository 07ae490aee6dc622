/*
 * Edits one category's description and colour, and carries the colour on to the persons who have
 * that category. The order in store() matters: the category is saved first, then an SQL command
 * spreads its colour, and last the persons' list is read again to show it.
 */
#include "TfrmModificaCategorieFedeli.h"

#include "CategorieFedeli.h"
#include "ColourBox.h"
#include "DataEdit.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "RecordHelpers.h"
#include "SqlCommand.h"
#include "Tform_DB.h"
#include "WindowsColour.h"

TfrmModificaCategorieFedeli *frmModificaCategorieFedeli = nullptr;

TfrmModificaCategorieFedeli::TfrmModificaCategorieFedeli(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaCategorieFedeli"), QStringLiteral("Categorie fedeli"), helpContext, QSize(440, 190)},
                 db.TableCategoriaFedeli, parent),
      m_db(db)
{
    setForm(db.SourceCategoriaFedeli);
    addPage({QStringLiteral("Panel1"),
             QString(),
             QString(),
             {Row::edit(QStringLiteral("Descrizione"), QStringLiteral("DBEdit1"), QStringLiteral("Descrizione"))
                  .refusingEmpty(QStringLiteral("Attenzione manca la Descrizione"))
                  .into(DBEdit1),
              Row::colour(QStringLiteral("Colore visualizzazione"), QStringLiteral("ColorBox1")).into(ColorBox1)}});
}

void TfrmModificaCategorieFedeli::showColour(qint64 value)
{
    ColorBox1->setSelected(value > 0 ? value : WindowsColour::white);
}

bool TfrmModificaCategorieFedeli::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}

void TfrmModificaCategorieFedeli::store()
{
    Dataset *categories = query();
    // The colour is taken from its box and written into the record here, so the record must be in
    // edit state first.
    categories->edit();
    categories->fieldByName(QStringLiteral("ColoreCategoria"))->setAsInteger(ColorBox1->selected());
    // A refused save ends here, so the persons never receive a colour that their category does not
    // have.
    if (!storeRecord(categories))
        return;
    SqlCommand command(m_db.Connessione);
    command.setCommandText(CategorieFedeli::propagaColore(categories->fieldByName(QStringLiteral("Id"))->asInteger()));
    command.execute();
    m_db.TableCercaFedeli->requery();
}
