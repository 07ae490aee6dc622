#include "TfrmModificaConiugi.h"

#include "CategorieFedeli.h"
#include "Comuni.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "DateValue.h"
#include "EditorForm.h"
#include "Fedeli.h"
#include "FedeliRighe.h"
#include "FocusLeft.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SimpleTableLauncher.h"
#include "Tform_DB.h"

#include <QTabWidget>

TfrmModificaConiugi *frmModificaConiugi = nullptr;

using namespace FedeliRighe;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

// The warning when the person typed seems to be in the registry already:
// others with the same surname, name, birthplace and birth date. It only
// informs.
void duplicateWarning(Tform_DB &db, const QString &who, const QString &cognome, const QString &nome, qint64 luogoNascita,
                      const QString &dataNascita, qint64 id)
{
    // The date as typed, which the record takes when it is stored.
    const std::optional<qint64> born = DateValue::fromItalian(dataNascita);
    if (!born)
        return;
    Dataset count(&db.Connessione);
    count.setSql(Fedeli::duplicatiSql(cognome, nome, luogoNascita, DateValue::toDateTime(*born).date(), id));
    count.open();
    const qint64 others = count.isEmpty() ? 0 : count.fieldByName(QStringLiteral("Quanti"))->asInteger();
    if (others > 0)
        Platform::messages().warning(QStringLiteral("Attenzione il ") + who + QStringLiteral(" che si sta cercando di Salvare ")
                                         + QStringLiteral(" è già presente in altri ") + QString::number(others)
                                         + QStringLiteral(" Records. Prego andare nella Griglia dei Fedeli e Cancellarlo !"),
                                     QStringLiteral("Attenzione si sta cercando di salvare un Fedele già presente in archivio"));
}

} // namespace

TfrmModificaConiugi::TfrmModificaConiugi(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaConiugi"), QStringLiteral("Coniugi"), 2200, QSize(900, 420)}, db.TableConiugi, parent),
      m_db(db)
{
    // As the window has always been captioned.
    spdIndietro->setText(QStringLiteral("Indetro"));
    setForm(db.SourceConiugi);
    addPage(personPage());
    findControls();
    // The tax code is typed on purpose: Tab and Enter pass it by.
    DBEditCodFiscale->setFocusPolicy(Qt::ClickFocus);
    for (DataEdit *name : {DBEditCognome, DBEditNome})
        connect(name, &DataEdit::userChanged, this, [this] { m_nominativoModificato = true; });
    FocusLeft::attach(DBEditDataNascita, [this] { DBEditDataNascitaExit(); });
}

EditorPage TfrmModificaConiugi::personPage()
{
    auto key = [this](const char *name) { return [this, name] { return column(name); }; };
    auto place = [&](const char *newName, const char *openName, const char *field) {
        return QList<SideButton>{button(QLatin1String(newName), "aggiungi", "Nuovo Comune", nuovoComune),
                                 button(QLatin1String(openName), "avanti", "Apri il Comune", [key, field] { apriComune(key(field)()); })};
    };
    auto simple = [&](const char *newName, const char *openName, const char *newHint, const char *openHint, SimpleTableId id,
                      const char *field) {
        return QList<SideButton>{button(QLatin1String(newName), "aggiungi", newHint, [id] { nuovoSimpleRecord(id); }),
                                 button(QLatin1String(openName), "avanti", openHint,
                                        [id, key, field] { apriSimpleRecord(id, key(field)()); })};
    };

    EditorRow sesso{QStringLiteral("Sesso"), QStringLiteral("DBComboSesso"), ControlKind::Lookup, QStringLiteral("Sesso")};
    sesso.lookup.items = {QStringLiteral("M"), QStringLiteral("F")};
    sesso.habits = RowHabits::KeysOnly;
    EditorRow registrazione = edit("Data Registrazione", "DBEditDataInserimento", "DataInserimento");
    registrazione.readOnly = true;
    EditorRow parrocchia = edit("Parrocchia", "DBEditParrocchia", "Parrocchia");
    parrocchia.buttons = {button(QStringLiteral("SpeedButton21"), "parrocchia", "Il nome di questa parrocchia",
                                 [this] { SpeedButton21Click(); })};
    EditorRow cap = edit("Cap", "DBEditCap", "Cap");
    cap.buttons = {button(QStringLiteral("SpeedButton17"), "cercacap", "Cerca il Cap del Comune di residenza",
                          [this] { SpeedButton17Click(); })};

    EditorPage page{QStringLiteral("TabSheet1"), QStringLiteral("   Fedele   "), QStringLiteral("fedeli")};
    page.columns = 2;
    page.rows = {
        edit("Cognome", "DBEditCognome", "Cognome"),
        edit("Nome", "DBEditNome", "Nome"),
        lookup("Com. Nascita", "DBLookupLuogoNascita", "LuogoNascita_id", m_db.SourceComuni, "Comune",
               place("SpeedButton6", "SpeedButton1", "LuogoNascita_id")),
        edit("Data Nascita", "DBEditDataNascita", "DataNascita"),
        lookup("Categoria", "DBLookupCategoria", "Categoria_ID", m_db.SourceCategoriaFedeli, "Descrizione",
               {button(QStringLiteral("SpeedButton2"), "aggiungi", "Nuova Categoria", nuovaCategoria),
                button(QStringLiteral("SpeedButton4"), "avanti", "Apri la Categoria", [key] { apriCategoria(key("Categoria_ID")()); })}),
        sesso,
        edit("Maternità", "DBEditMaternita", "Maternita"),
        edit("Paternità", "DBEditPaternita", "Paternita"),
        edit("Telefono", "DBEditTelefono", "Telefono"),
        edit("Cellulare", "DBEditCellulare", "Cellulare"),
        edit("Email", "DBEditEMail", "EMail"),
        edit("Cod. Fiscale", "DBEditCodFiscale", "CodFiscale"),
        lookup("Com. Reside.", "DBLookupComuneResidenza", "ComuneResidenza_id", m_db.SourceComuni, "Comune",
               place("SpeedButton9", "SpeedButton10", "ComuneResidenza_id")),
        parrocchia,
        edit("Indirizzo", "DBEditIndirizzo", "Indirizzo"),
        cap,
        lookup("Stato civile", "DBLookupStatoCivile", "StatoCivile_id", m_db.SourceStatoCivile, "Descrizione",
               simple("SpeedButton5", "SpeedButton3", "Nuovo Stato civile", "Apri lo Stato civile", SimpleTableId::StatoCivile,
                      "StatoCivile_id")),
        lookup("Professione", "DBLookupProfessione", "Professione_id", m_db.SourceProfessioni, "Descrizione",
               simple("SpeedButton12", "SpeedButton11", "Nuova Professione", "Apri la Professione", SimpleTableId::Professioni,
                      "Professione_id")),
        edit("Note", "DBEditNote", "Note"),
        registrazione,
    };
    return page;
}

void TfrmModificaConiugi::findControls()
{
    DBEditCognome = form()->control<DataEdit>(QStringLiteral("DBEditCognome"));
    DBEditNome = form()->control<DataEdit>(QStringLiteral("DBEditNome"));
    DBLookupLuogoNascita = form()->control<DataLookupCombo>(QStringLiteral("DBLookupLuogoNascita"));
    DBEditDataNascita = form()->control<DataEdit>(QStringLiteral("DBEditDataNascita"));
    DBComboSesso = form()->control<DataLookupCombo>(QStringLiteral("DBComboSesso"));
    DBEditCodFiscale = form()->control<DataEdit>(QStringLiteral("DBEditCodFiscale"));
    DBLookupComuneResidenza = form()->control<DataLookupCombo>(QStringLiteral("DBLookupComuneResidenza"));
    DBEditCap = form()->control<DataEdit>(QStringLiteral("DBEditCap"));
}

qint64 TfrmModificaConiugi::column(const char *name) const
{
    const Field *field = query()->findField(QString::fromLatin1(name));
    return field && !query()->isEmpty() ? field->asInteger() : 0;
}

void TfrmModificaConiugi::showFirstPage()
{
    pages()->setCurrentIndex(0);
}

bool TfrmModificaConiugi::checksPass()
{
    const QList<QPair<QWidget *, QString>> required{
        {DBEditCognome, QStringLiteral("Attenzione manca il Cognome del Coniuge!")},
        {DBEditNome, QStringLiteral("Attenzione manca il Nome del Coniuge!")},
        {DBEditDataNascita, QStringLiteral("Attenzione manca la Data di Nascita del Coniuge!")},
        {DBLookupLuogoNascita, QStringLiteral("Attenzione manca il Comune di Nascita del Coniuge!")},
        {DBComboSesso, QStringLiteral("Attenzione manca il Sesso del Coniuge!")},
    };
    for (const auto &[control, text] : required) {
        const auto *edit = qobject_cast<QLineEdit *>(control);
        const QString shown = edit ? edit->text() : static_cast<DataLookupCombo *>(control)->text();
        if (shown.isEmpty()) {
            refuse(text, errorCaption, control);
            return false;
        }
    }
    return true;
}

void TfrmModificaConiugi::store()
{
    Dataset *person = query();
    if (m_nominativoModificato) {
        person->edit();
        person->fieldByName(QStringLiteral("NominativoVisualizzato"))
            ->setAsString(Fedeli::nominativoVisualizzato(DBEditCognome->text(), DBEditNome->text(), DBEditCodFiscale->text(),
                                                         DBEditDataNascita->text()));
        m_nominativoModificato = false;
    }
    InserisciRecord(person, keyField());
}

void TfrmModificaConiugi::spdIndietroClick()
{
    // The checks hold also for a person opened unchanged from a marriage.
    if (!checksPass())
        return;
    if (changed()) {
        spdSalvaClick();
        // The faithful list shows the person as stored, and stays on its row.
        RicaricaQuery(m_db.TableCercaFedeli, QStringLiteral("Id"));
    }
    m_annullato = false;
    accept();
}

void TfrmModificaConiugi::spdAnnullaClick()
{
    m_nominativoModificato = false;
    m_annullato = true;
    EditWindow::spdAnnullaClick();
}

void TfrmModificaConiugi::DBEditDataNascitaExit()
{
    if (DBEditCognome->text().isEmpty() || DBEditNome->text().isEmpty() || DBEditDataNascita->text().isEmpty()
        || DBLookupLuogoNascita->text().isEmpty())
        return;
    duplicateWarning(m_db, QStringLiteral("Coniuge"), DBEditCognome->text(), DBEditNome->text(), column("LuogoNascita_id"),
                     DBEditDataNascita->text(), column("Id"));
}

void TfrmModificaConiugi::SpeedButton21Click()
{
    Dataset *person = query();
    person->edit();
    person->fieldByName(QStringLiteral("Parrocchia"))
        ->setValue(m_db.TableParrocchia->fieldByName(QStringLiteral("RagioneSociale"))->value());
    setChanged(true);
}

void TfrmModificaConiugi::SpeedButton17Click()
{
    // Whatever comes of it, the record counts as changed.
    setChanged(true);
    const QString comune = DBLookupComuneResidenza->text();
    if (comune.isEmpty()) {
        Platform::messages().warning(QStringLiteral("Prima devi selezionare il Comune di residenza !"),
                                     QStringLiteral("Messaggio di avviso"));
        EditorForm::focusOn(DBLookupComuneResidenza);
        return;
    }
    const std::optional<QString> chosen = capDelComune(comune);
    if (!chosen)
        return;
    Dataset *person = query();
    person->edit();
    person->fieldByName(QStringLiteral("Cap"))->setAsString(*chosen);
}
