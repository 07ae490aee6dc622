/*
 * Edits one municipality of db.TableComuni on a single page of rows bound to its fields. rows()
 * describes the page and ties each control to its member pointer, so code that uses those pointers
 * has to come after addPage. A chosen province passes its region on to the record, and checksPass
 * refuses a record whose required name is empty.
 */
#include "TfrmModificaComuni.h"

#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "StandardError.h"
#include "Tform_DB.h"

TfrmModificaComuni *frmModificaComuni = nullptr;

TfrmModificaComuni::TfrmModificaComuni(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaComuni"), QStringLiteral("Comuni"), helpContext, QSize(520, 440)}, db.TableComuni, parent),
      m_db(db)
{
    setForm(db.SourceComuni);
    addPage({QStringLiteral("Panel1"), QString(), QString(), rows()});
    // Connected after addPage, which is given the rows that fill DBLookupComboBox1; earlier the
    // pointer has no value.
    connectGuarded(DBLookupComboBox1, &DataLookupCombo::chosen, this, &TfrmModificaComuni::DBLookupComboBox1Click);
}

QList<EditorRow> TfrmModificaComuni::rows()
{
    // 'slot' is a reference to the member pointer, so into() can reach the member itself; a plain
    // pointer parameter would leave it unset.
    const auto edit = [](const char *label, const char *name, const char *field, DataEdit *&slot) {
        return Row::edit(QString::fromUtf8(label), QString::fromLatin1(name), QString::fromLatin1(field)).into(slot);
    };
    // 'key' is the list's column matched with 'field', 'shown' the one displayed: "Regione" keeps
    // IDRegione in Regione_ID and shows Descrizione.
    const auto lookup = [](const char *label, const char *name, const char *field, DataSource *list, const char *key,
                           const char *shown, DataLookupCombo *&slot) {
        return Row::lookup(QString::fromUtf8(label), QString::fromLatin1(name), QString::fromLatin1(field),
                           {list, QString::fromLatin1(key), QString::fromLatin1(shown)})
            .into(slot);
    };
    return {
        Row::check(QStringLiteral("Capoluogo"), QStringLiteral("DBCheckBox1"), QStringLiteral("Capoluogo")).into(DBCheckBox1),
        edit("Descrizione", "DBEdit1", "Comune", DBEdit1)
            .refusingEmpty(QStringLiteral("Attenzione manca la Descrizione del Comune")),
        edit("Cap", "DBEdit2", "Cap", DBEdit2),
        edit("Codice Istat", "DBEdit3", "COD_ISTAT", DBEdit3),
        edit("Codice Belfiore", "DBEdit4", "CODICE_F", DBEdit4),
        edit("Prefisso Telefonico", "DBEdit5", "PrefNaz", DBEdit5),
        lookup("Provincia", "DBLookupComboBox1", "Provincia", m_db.SourceProvince, "PROVINCIA", "CAPOLUOGO", DBLookupComboBox1),
        lookup("Regione", "DBLookupComboBox2", "Regione_ID", m_db.SourceRegioni, "IDRegione", "Descrizione", DBLookupComboBox2),
        lookup("Nazione", "DBLookupComboBox3", "Nazione_ID", m_db.SourceNazioni, "IDNazione", "DENOMINAZ", DBLookupComboBox3),
        edit("Longitudine", "DBEdit6", "Longitudine", DBEdit6),
        edit("Latitudine", "DBEdit7", "Latitudine", DBEdit7),
    };
}

void TfrmModificaComuni::DBLookupComboBox1Click()
{
    // The lookup has made the chosen province the current row of its list.
    const Field *region = m_db.TableProvince->fieldByName(QStringLiteral("Regione_ID"));
    // A province without a region leaves the record's region as it was.
    if (region->isNull())
        return;
    // Edit state comes first, then the write to the field.
    query()->edit();
    query()->fieldByName(QStringLiteral("Regione_ID"))->setValue(region->value());
}

bool TfrmModificaComuni::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}
