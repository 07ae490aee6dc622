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

namespace {

QList<EditorRow> rows(const Tform_DB &db)
{
    EditorRow name{QStringLiteral("Nominativo"), QStringLiteral("DBEdit1"), ControlKind::Edit, QStringLiteral("Nominativo")};
    name.required = QStringLiteral("Attenzione manca il nominativo");
    // The qualification is kept as its description, not as a key: the list
    // shows and stores the same column.
    EditorRow qualification{QStringLiteral("Qualifica"), QStringLiteral("DBLookupComboBox1"), ControlKind::Lookup,
                            QStringLiteral("Qualifica")};
    qualification.lookup = {db.SourceQualifiche, QStringLiteral("Descrizione"), QStringLiteral("Descrizione")};
    return {name,
            qualification,
            {QStringLiteral("Vescovo"), QStringLiteral("DBCheckBox1"), ControlKind::Check, QStringLiteral("Vescovo")}};
}

} // namespace

TfrmModificaClero::TfrmModificaClero(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaClero"), QStringLiteral("Clero"), helpContext, QSize(480, 170)}, db.TableClero, parent),
      m_db(db)
{
    setForm(db.SourceClero);
    addPage({QStringLiteral("Panel1"), QString(), QString(), rows(db)});
    DBEdit1 = form()->control<DataEdit>(QStringLiteral("DBEdit1"));
    DBLookupComboBox1 = form()->control<DataLookupCombo>(QStringLiteral("DBLookupComboBox1"));
    DBCheckBox1 = form()->control<DataCheckBox>(QStringLiteral("DBCheckBox1"));
    connect(DBEdit1, &DataEdit::userChanged, this, &TfrmModificaClero::nominativoTouched);
}

bool TfrmModificaClero::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}

void TfrmModificaClero::store()
{
    if (!storeRecord(query()) || !m_nominativoModificato)
        return;
    m_nominativoModificato = false;
    SqlCommand command(m_db.Connessione);
    command.setCommandText(Clero::rinominaInCalendario(query()->fieldByName(QStringLiteral("ID"))->asInteger()));
    command.execute();
    RicaricaQuery(m_db.TableCalendario, QStringLiteral("ID"));
}
