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
    DBCheckBox1 = form()->control<DataCheckBox>(QStringLiteral("DBCheckBox1"));
    DBEdit1 = form()->control<DataEdit>(QStringLiteral("DBEdit1"));
    DBEdit2 = form()->control<DataEdit>(QStringLiteral("DBEdit2"));
    DBEdit3 = form()->control<DataEdit>(QStringLiteral("DBEdit3"));
    DBEdit4 = form()->control<DataEdit>(QStringLiteral("DBEdit4"));
    DBEdit5 = form()->control<DataEdit>(QStringLiteral("DBEdit5"));
    DBLookupComboBox1 = form()->control<DataLookupCombo>(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox2 = form()->control<DataLookupCombo>(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox3 = form()->control<DataLookupCombo>(QStringLiteral("DBLookupComboBox3"));
    DBEdit6 = form()->control<DataEdit>(QStringLiteral("DBEdit6"));
    DBEdit7 = form()->control<DataEdit>(QStringLiteral("DBEdit7"));
    connectGuarded(DBLookupComboBox1, &DataLookupCombo::chosen, this, &TfrmModificaComuni::DBLookupComboBox1Click);
}

QList<EditorRow> TfrmModificaComuni::rows() const
{
    auto edit = [](const char *label, const char *name, const char *field) {
        return EditorRow{QString::fromUtf8(label), QString::fromLatin1(name), ControlKind::Edit, QString::fromLatin1(field)};
    };
    auto lookup = [](const char *label, const char *name, const char *field, DataSource *list, const char *key,
                     const char *shown) {
        return EditorRow{QString::fromUtf8(label),
                         QString::fromLatin1(name),
                         ControlKind::Lookup,
                         QString::fromLatin1(field),
                         {},
                         {},
                         {list, QString::fromLatin1(key), QString::fromLatin1(shown)}};
    };
    EditorRow name = edit("Descrizione", "DBEdit1", "Comune");
    name.required = QStringLiteral("Attenzione manca la Descrizione del Comune");
    return {
        {QStringLiteral("Capoluogo"), QStringLiteral("DBCheckBox1"), ControlKind::Check, QStringLiteral("Capoluogo")},
        name,
        edit("Cap", "DBEdit2", "Cap"),
        edit("Codice Istat", "DBEdit3", "COD_ISTAT"),
        edit("Codice Belfiore", "DBEdit4", "CODICE_F"),
        edit("Prefisso Telefonico", "DBEdit5", "PrefNaz"),
        lookup("Provincia", "DBLookupComboBox1", "Provincia", m_db.SourceProvince, "PROVINCIA", "CAPOLUOGO"),
        lookup("Regione", "DBLookupComboBox2", "Regione_ID", m_db.SourceRegioni, "IDRegione", "Descrizione"),
        lookup("Nazione", "DBLookupComboBox3", "Nazione_ID", m_db.SourceNazioni, "IDNazione", "DENOMINAZ"),
        edit("Longitudine", "DBEdit6", "Longitudine"),
        edit("Latitudine", "DBEdit7", "Latitudine"),
    };
}

void TfrmModificaComuni::DBLookupComboBox1Click()
{
    // The lookup has made the chosen province the current row of its list.
    const Field *region = m_db.TableProvince->fieldByName(QStringLiteral("Regione_ID"));
    if (region->isNull())
        return;
    query()->edit();
    query()->fieldByName(QStringLiteral("Regione_ID"))->setValue(region->value());
}

bool TfrmModificaComuni::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}
