// The first page of the person's record: their personal data, whose rows the
// spouse editor shows as well.

#include "CategorieFedeli.h"
#include "ColourBox.h"
#include "Comuni.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "FedeliRighe.h"
#include "SimpleTableLauncher.h"
#include "Tform_DB.h"
#include "TfrmModificaFedeli.h"

using namespace FedeliRighe;

namespace FedeliRighe {

// Builds the personal data rows without knowing the window that shows them. The window supplies
// the buttons' names, the places for the controls and the callbacks: 'key' reads the key in a
// column and 'choose' receives the key of a record just added, with the column it belongs to. The
// rows appear in the order of the returned list.
QList<EditorRow> righePersona(Tform_DB &db, const PulsantiPersona &names, const ControlliPersona &controls,
                              std::function<qint64(const char *)> key, std::function<void()> parrocchia,
                              std::function<void()> cap, std::function<void()> codFiscale,
                              std::function<void(const char *, qint64)> choose)
{
    // The two buttons beside a lookup, always the one that adds before the one that opens.
    auto pair = [](const QString &newName, const QString &openName, const char *newHint, const char *openHint,
                   std::function<void()> add, std::function<void()> open) {
        return QList<SideButton>{button(newName, "aggiungi", newHint, std::move(add)), button(openName, "avanti", openHint, std::move(open))};
    };
    // The buttons of a municipality column. The inner lambdas run at a click, long after this
    // function has returned, so they hold copies of 'choose', 'key' and 'field'; a capture by
    // reference would dangle. The column's key is read at the click too, so the open button
    // follows the choice made in the meantime. 'field' is copied as a bare pointer and must point
    // to text that lasts, as the literals passed below do.
    auto place = [&](const QString &newName, const QString &openName, const char *field) {
        return pair(
            newName, openName, "Nuovo Comune", "Apri il Comune", [choose, field] { choose(field, nuovoComune()); },
            [key, field] { apriComune(key(field)); });
    };
    // The same pair for a table of the simple editor, which 'id' selects both when a record is
    // added and when one is opened.
    auto simple = [&](const QString &newName, const QString &openName, const char *newHint, const char *openHint,
                      SimpleTableId id, const char *field) {
        return pair(
            newName, openName, newHint, openHint, [choose, id, field] { choose(field, nuovoSimpleRecord(id)); },
            [id, key, field] { apriSimpleRecord(id, key(field)); });
    };

    // Made ahead of the list because its caption is set separately, after button() has built it.
    SideButton calcola = button(names.calcolaCodFiscale, "ricarica",
                                "Calcola il codice fiscale da cognome, nome, sesso, data e luogo di nascita", std::move(codFiscale));
    calcola.caption = QStringLiteral("Calcola");

    // The place of birth is looked up in SourceComuniStorici and the residence in SourceComuni, so
    // a person can be born in a municipality that has since ceased. Sesso has no data source and
    // carries its two choices, M and F, in the row itself. The rows given an into() are those
    // whose controls the window needs to reach later. 'parrocchia' and 'cap' are moved into their
    // buttons, so neither can be used again further down.
    return {
        edit("Cognome", "DBEditCognome", "Cognome").into(controls.cognome),
        edit("Nome", "DBEditNome", "Nome").into(controls.nome),
        lookup("Com. Nascita", "DBLookupLuogoNascita", "LuogoNascita_id", db.SourceComuniStorici, "Luogo",
               place(names.nuovoComuneNascita, names.apriComuneNascita, "LuogoNascita_id"))
            .into(controls.luogoNascita),
        edit("Data Nascita", "DBEditDataNascita", "DataNascita").into(controls.dataNascita),
        lookup("Categoria", "DBLookupCategoria", "Categoria_ID", db.SourceCategoriaFedeli, "Descrizione",
               pair(names.nuovaCategoria, names.apriCategoria, "Nuova Categoria", "Apri la Categoria", nuovaCategoria,
                    [key] { apriCategoria(key("Categoria_ID")); }))
            .into(controls.categoria),
        Row::lookup(QStringLiteral("Sesso"), QStringLiteral("DBComboSesso"), QStringLiteral("Sesso"),
                    {nullptr, {}, {}, true, {QStringLiteral("M"), QStringLiteral("F")}})
            .keeping(RowHabits::KeysOnly)
            .into(controls.sesso),
        edit("Maternità", "DBEditMaternita", "Maternita"),
        edit("Paternità", "DBEditPaternita", "Paternita"),
        edit("Telefono", "DBEditTelefono", "Telefono"),
        edit("Cellulare", "DBEditCellulare", "Cellulare"),
        edit("Email", "DBEditEMail", "EMail"),
        edit("Cod. Fiscale", "DBEditCodFiscale", "CodFiscale").withButtons({calcola}).into(controls.codFiscale),
        lookup("Com. Reside.", "DBLookupComuneResidenza", "ComuneResidenza_id", db.SourceComuni, "Comune",
               place(names.nuovoComuneResidenza, names.apriComuneResidenza, "ComuneResidenza_id"))
            .into(controls.comuneResidenza),
        edit("Parrocchia", "DBEditParrocchia", "Parrocchia")
            .withButtons({button(names.parrocchia, "parrocchia", "Il nome di questa parrocchia", std::move(parrocchia))}),
        edit("Indirizzo", "DBEditIndirizzo", "Indirizzo"),
        edit("Cap", "DBEditCap", "Cap")
            .withButtons({button(names.cap, "cercacap", "Cerca il Cap del Comune di residenza", std::move(cap))})
            .into(controls.cap),
        lookup("Stato civile", "DBLookupStatoCivile", "StatoCivile_id", db.SourceStatoCivile, "Descrizione",
               simple(names.nuovoStatoCivile, names.apriStatoCivile, "Nuovo Stato civile", "Apri lo Stato civile",
                      SimpleTableId::StatoCivile, "StatoCivile_id")),
        lookup("Professione", "DBLookupProfessione", "Professione_id", db.SourceProfessioni, "Descrizione",
               simple(names.nuovaProfessione, names.apriProfessione, "Nuova Professione", "Apri la Professione",
                      SimpleTableId::Professioni, "Professione_id")),
        edit("Note", "DBEditNote", "Note"),
        edit("Data Registrazione", "DBEditDataInserimento", "DataInserimento").shownOnly(),
    };
}

} // namespace FedeliRighe

// The members are matched by position, so their order here has to follow the fields of
// ControlliPersona: a swapped pair would tie a row to the wrong control.
FedeliRighe::ControlliPersona TfrmModificaFedeli::controlliPersona()
{
    return {DBEditCognome, DBEditNome,       DBLookupLuogoNascita,    DBEditDataNascita, DBLookupCategoria,
            DBComboSesso,  DBEditCodFiscale, DBLookupComuneResidenza, DBEditCap};
}

// Joins the shared rows to this window: its button names, its click handlers, the messages for the
// required fields and the rows it adds for itself.
EditorPage TfrmModificaFedeli::personPage()
{
    // Thirteen strings matched by position. The compiler can't notice two of them exchanged, which
    // would give a button the name of another.
    const PulsantiPersona names{
        QStringLiteral("spdNuovoComuneNascita"),    QStringLiteral("spdApriComuneNascita"), QStringLiteral("spdNuovoCategoria"),
        QStringLiteral("spdApriCategoria"),         QStringLiteral("spdNuovoComuneResidenza"),
        QStringLiteral("spdApriComuneResidenza"),   QStringLiteral("spdParrocchia"),        QStringLiteral("spdCercaCap"),
        QStringLiteral("spdNuovoStatoCivile"),      QStringLiteral("spdApriStatoCivile"),   QStringLiteral("spdNuovoProfessione"),
        QStringLiteral("spdApriProfessione"),       QStringLiteral("spdCalcolaCodFiscale")};
    EditorPage page{QStringLiteral("TabSheet1"), QStringLiteral("   Fedele   "), QStringLiteral("fedeli")};
    page.columns = 2;
    page.buttons = {{QStringLiteral("btnDichiarazionePadrino"), QStringLiteral("stampa"),
                     QStringLiteral("Stampa la dichiarazione per il padrino o la madrina"), [this] { btnDichiarazionePadrinoClick(); },
                     QStringLiteral("Dichiarazione Padrino/Madr.")},
                    {QStringLiteral("btnIdoneita"), QStringLiteral("stampa"), QStringLiteral("Stampa il certificato di idoneità"),
                     [this] { btnIdoneitaClick(); }, QStringLiteral("Idoneità")}};
    // The callbacks hold 'this', so the page's rows must not be used after the window is gone.
    // Each one reaches the window's current record when it is called, not when the page is built.
    page.rows = righePersona(
        m_db, names, controlliPersona(), [this](const char *name) { return column(name); }, [this] { spdParrocchiaClick(); },
        [this] { spdCercaCapClick(); }, [this] { spdCalcolaCodFiscaleClick(); },
        [this](const char *field, qint64 id) { chooseAdded(QLatin1String(field), id); });
    // The required rows are named by their control's object name. They must already be in the
    // list, and the names must stay the same as those written in righePersona.
    richiedi(page.rows, "DBEditCognome", "Attenzione manca il Cognome del Fedele!");
    richiedi(page.rows, "DBEditNome", "Attenzione manca il Nome del Fedele!");
    richiedi(page.rows, "DBComboSesso", "Attenzione manca il Sesso del Fedele!");
    // Added here rather than in righePersona, so the colour and the Annullato box belong to this
    // page and not to the rows shared with the spouse editor.
    page.rows << Row::colour(QStringLiteral("Colore visualizzazione"), QStringLiteral("ColorBox1")).into(ColorBox1)
              << Row::check(QStringLiteral("Annullato"), QStringLiteral("DBCheckAnnullato"), QStringLiteral("Annullato"))
                     .into(DBCheckAnnullato);
    return page;
}
