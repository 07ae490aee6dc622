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
             {{QStringLiteral("Descrizione"),
               QStringLiteral("DBEdit1"),
               ControlKind::Edit,
               QStringLiteral("Descrizione"),
               {},
               QStringLiteral("Attenzione manca la Descrizione")},
              {QStringLiteral("Testo"),
               QStringLiteral("DBMemo1"),
               ControlKind::Memo,
               QStringLiteral("Testo"),
               {},
               QStringLiteral("Attenzione manca il testo")}}});
    DBEdit1 = form()->control<DataEdit>(QStringLiteral("DBEdit1"));
    DBMemo1 = form()->control<DataMemo>(QStringLiteral("DBMemo1"));
}

bool TfrmAvvisi::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}
