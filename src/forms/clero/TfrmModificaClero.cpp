/*
 * Builds the one-page editor over the clergy table and, once a record is stored, passes a touched
 * name on to the calendar. The name box raises a flag through its change signal, and the save
 * reads that flag, runs the rename for the record's ID and has the calendar table read again.
 */
#include "TfrmModificaClero.h"

#include "Clero.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "RecordHelpers.h"
#include "SqlCommand.h"
#include "Tform_DB.h"

TfrmModificaClero *frmModificaClero = nullptr;

TfrmModificaClero::TfrmModificaClero(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaClero"), QStringLiteral("Clero"), helpContext, QSize(480, 170)}, db.TableClero, parent),
      m_db(db)
{
    setForm(db.SourceClero);
    // The qualification is kept as its description, not as a key: the list
    // shows and stores the same column.
    addPage(
        {QStringLiteral("Panel1"),
         QString(),
         QString(),
         {Row::edit(QStringLiteral("Nominativo"), QStringLiteral("DBEdit1"), QStringLiteral("Nominativo"))
              .refusingEmpty(QStringLiteral("Attenzione manca il nominativo"))
              .into(DBEdit1),
          Row::lookup(QStringLiteral("Qualifica"), QStringLiteral("DBLookupComboBox1"), QStringLiteral("Qualifica"),
                      {db.SourceQualifiche, QStringLiteral("Descrizione"), QStringLiteral("Descrizione")})
              .into(DBLookupComboBox1),
          Row::check(QStringLiteral("Vescovo"), QStringLiteral("DBCheckBox1"), QStringLiteral("Vescovo")).into(DBCheckBox1)}});
    connect(DBEdit1, &DataEdit::userChanged, this, &TfrmModificaClero::nominativoTouched);
}

bool TfrmModificaClero::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}

void TfrmModificaClero::store()
{
    // When the record is not stored the flag stays up, so a later save that succeeds still carries
    // the name over.
    if (!storeRecord(query()) || !m_nominativoModificato)
        return;
    m_nominativoModificato = false;
    SqlCommand command(m_db.Connessione);
    command.setCommandText(Clero::rinominaInCalendario(query()->fieldByName(QStringLiteral("ID"))->asInteger()));
    command.execute();
    // The rename runs as its own command on the connection, past the calendar dataset, which has
    // to be read again to show the new name.
    RicaricaQuery(m_db.TableCalendario, QStringLiteral("ID"));
}
