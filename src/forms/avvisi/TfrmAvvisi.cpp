/*
 * Builds the editing window for one row of TableAvvisi: two controls bound to its fields, each
 * with the message to give when it is left empty.
 */
#include "TfrmAvvisi.h"

#include "DataEdit.h"
#include "DataMemo.h"
#include "EditorForm.h"
#include "Tform_DB.h"

TfrmAvvisi *frmAvvisi = nullptr;

TfrmAvvisi::TfrmAvvisi(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmAvvisi"), QStringLiteral("Avvisi"), helpContext, QSize(620, 460), true}, db.TableAvvisi, parent)
{
    setForm(db.SourceAvvisi);
    addPage({QStringLiteral("Panel1"),
             QString(),
             QString(),
             {Row::edit(QStringLiteral("Descrizione"), QStringLiteral("DBEdit1"), QStringLiteral("Descrizione"))
                  .refusingEmpty(QStringLiteral("Attenzione manca la Descrizione"))
                  .into(DBEdit1),
              Row::memo(QStringLiteral("Testo"), QStringLiteral("DBMemo1"), QStringLiteral("Testo"))
                  .refusingEmpty(QStringLiteral("Attenzione manca il testo"))
                  .into(DBMemo1)}});
}

// Relies on the refusingEmpty() marks set in the constructor: a row added there with such a mark
// is checked without a change here.
bool TfrmAvvisi::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}
