// The first page of the person's record: their personal data.

#include "CategorieFedeli.h"
#include "FedeliRighe.h"
#include "Comuni.h"
#include "SimpleTableLauncher.h"
#include "Tform_DB.h"
#include "TfrmModificaFedeli.h"


using namespace FedeliRighe;

EditorPage TfrmModificaFedeli::personPage()
{
    auto key = [this](const char *name) { return [this, name] { return column(name); }; };
    auto places = [&](const char *name, const char *field) {
        return newAndOpen(name, "Nuovo Comune", "Apri il Comune", nuovoComune, [key, field] { apriComune(key(field)()); });
    };
    auto simple = [&](const char *name, const char *newHint, const char *openHint, SimpleTableId id, const char *field) {
        return newAndOpen(name, newHint, openHint, [id] { nuovoSimpleRecord(id); },
                          [id, key, field] { apriSimpleRecord(id, key(field)()); });
    };

    EditorRow cognome = edit("Cognome", "DBEditCognome", "Cognome");
    cognome.required = QStringLiteral("Attenzione manca il Cognome del Fedele!");
    EditorRow nome = edit("Nome", "DBEditNome", "Nome");
    nome.required = QStringLiteral("Attenzione manca il Nome del Fedele!");
    EditorRow sesso{QStringLiteral("Sesso"), QStringLiteral("DBComboSesso"), ControlKind::Lookup, QStringLiteral("Sesso")};
    sesso.lookup.items = {QStringLiteral("M"), QStringLiteral("F")};
    sesso.required = QStringLiteral("Attenzione manca il Sesso del Fedele!");
    sesso.habits = RowHabits::KeysOnly;
    EditorRow registrazione = edit("Data Registrazione", "DBEditDataInserimento", "DataInserimento");
    registrazione.readOnly = true;
    EditorRow parrocchia = edit("Parrocchia", "DBEditParrocchia", "Parrocchia");
    parrocchia.buttons = {button(QStringLiteral("spdParrocchia"), "parrocchia", "Il nome di questa parrocchia", [this] { spdParrocchiaClick(); })};
    EditorRow cap = edit("Cap", "DBEditCap", "Cap");
    cap.buttons = {button(QStringLiteral("spdCercaCap"), "cercacap", "Cerca il Cap del Comune di residenza", [this] { spdCercaCapClick(); })};

    EditorPage page{QStringLiteral("TabSheet1"), QStringLiteral("   Fedele   "), QStringLiteral("fedeli")};
    page.columns = 2;
    page.buttons = {{QStringLiteral("btnDichiarazionePadrino"), QStringLiteral("stampa"),
                     QStringLiteral("Stampa la dichiarazione per il padrino o la madrina"), [this] { btnDichiarazionePadrinoClick(); },
                     QStringLiteral("Dichiarazione Padrino/Madr.")},
                    {QStringLiteral("btnIdoneita"), QStringLiteral("stampa"), QStringLiteral("Stampa il certificato di idoneità"),
                     [this] { btnIdoneitaClick(); }, QStringLiteral("Idoneità")}};
    page.rows = {
        cognome,
        nome,
        lookup("Com. Nascita", "DBLookupLuogoNascita", "LuogoNascita_id", m_db.SourceComuni, "Comune",
               places("ComuneNascita", "LuogoNascita_id")),
        edit("Data Nascita", "DBEditDataNascita", "DataNascita"),
        lookup("Categoria", "DBLookupCategoria", "Categoria_ID", m_db.SourceCategoriaFedeli, "Descrizione",
               newAndOpen("Categoria", "Nuova Categoria", "Apri la Categoria", nuovaCategoria,
                          [key] { apriCategoria(key("Categoria_ID")()); })),
        sesso,
        edit("Maternità", "DBEditMaternita", "Maternita"),
        edit("Paternità", "DBEditPaternita", "Paternita"),
        edit("Telefono", "DBEditTelefono", "Telefono"),
        edit("Cellulare", "DBEditCellulare", "Cellulare"),
        edit("Email", "DBEditEMail", "EMail"),
        edit("Cod. Fiscale", "DBEditCodFiscale", "CodFiscale"),
        lookup("Com. Reside.", "DBLookupComuneResidenza", "ComuneResidenza_id", m_db.SourceComuni, "Comune",
               places("ComuneResidenza", "ComuneResidenza_id")),
        parrocchia,
        edit("Indirizzo", "DBEditIndirizzo", "Indirizzo"),
        cap,
        lookup("Stato civile", "DBLookupStatoCivile", "StatoCivile_id", m_db.SourceStatoCivile, "Descrizione",
               simple("StatoCivile", "Nuovo Stato civile", "Apri lo Stato civile", SimpleTableId::StatoCivile, "StatoCivile_id")),
        lookup("Professione", "DBLookupProfessione", "Professione_id", m_db.SourceProfessioni, "Descrizione",
               simple("Professione", "Nuova Professione", "Apri la Professione", SimpleTableId::Professioni, "Professione_id")),
        edit("Note", "DBEditNote", "Note"),
        registrazione,
        {QStringLiteral("Colore visualizzazione"), QStringLiteral("ColorBox1"), ControlKind::Colour},
        {QStringLiteral("Annullato"), QStringLiteral("DBCheckAnnullato"), ControlKind::Check, QStringLiteral("Annullato")},
    };
    return page;
}
