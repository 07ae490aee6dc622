// The register pages of the person's record: baptism, first communion,
// confirmation and death, each as the parish register writes it, with the
// certificates printed from them. The marriages' page is laid out apart.

#include "Clero.h"
#include "Comuni.h"
#include "Dataset.h"
#include "FedeliRighe.h"
#include "SimpleTableLauncher.h"
#include "Tform_DB.h"
#include "TfrmModificaFedeli.h"

using namespace FedeliRighe;

// What a register page writes: its tab, the suffix of its buttons' names, and
// the columns its shared rows are bound to.
struct FedeliRegistro
{
    const char *objectName;
    // Shown as it stands, with the spaces around the word included.
    const char *caption;
    const char *picture;
    const char *name; // "Battesimo": spdOggiBattesimo, spdApriComuneBattesimo...
    const char *prefix; // "Batt_": the register's columns
    const char *dateLabel;
    // The whole column name, not joined to the prefix, because the registers differ: baptism has
    // Batt_DataBattesimo, while communion has Comun_Data.
    const char *dateField;
};

namespace {

using Register = FedeliRegistro;

// The full name of a register's column: with the baptism register, "Vol" gives "Batt_Vol".
QString field(const Register &r, const char *column)
{
    return QLatin1String(r.prefix) + QLatin1String(column);
}

// The object name of a register's button: "spdOggi" with the baptism register gives
// "spdOggiBattesimo".
QString named(const char *what, const Register &r)
{
    return QLatin1String(what) + QLatin1String(r.name);
}

} // namespace

// An edit row with one button that writes the current moment into the column. 'withTime' decides
// the hint, the caption and what writeNow is asked for, so the three stay in agreement. The
// control's name is "DBEdit" followed by the column, as in DBEditBatt_DataBattesimo.
EditorRow TfrmModificaFedeli::registerDate(const char *label, const QString &field, const QString &buttonName, bool withTime)
{
    EditorRow row{QString::fromUtf8(label), QStringLiteral("DBEdit") + field, ControlKind::Edit, field};
    // 'field' is a reference to the caller's string, which may be a temporary; the lambda keeps
    // its own copy for the click.
    row.buttons = {{buttonName, QStringLiteral("calendario"), withTime ? QStringLiteral("La data e l'ora di adesso")
                                                                       : QStringLiteral("La data di oggi"),
                    [this, field, withTime] { writeNow(field, withTime); }, withTime ? QStringLiteral("adesso") : QStringLiteral("oggi")}};
    return row;
}

// The seven rows that baptism, communion and confirmation share, with every column and button name
// derived from 'r'. The callers append the rows of their own register after these.
QList<EditorRow> TfrmModificaFedeli::registerRows(const FedeliRegistro &r)
{
    // Kept as strings of their own because each serves three times: as the bound column, as part
    // of the control's name, and as the copy its buttons hold.
    const QString place = field(r, "Luogo_id");
    const QString diocese = field(r, "Diocesi_Id");
    const QString parish = field(r, "Parrocchia");
    // Captures 'r' by reference, which is sound only because it is called within this method and
    // never stored.
    auto text = [&](const char *label, const char *column) {
        const QString f = field(r, column);
        return EditorRow{QString::fromUtf8(label), QStringLiteral("DBEdit") + f, ControlKind::Edit, f};
    };
    // The add button hands the key nuovoComune returns to chooseAdded. The open button reads the
    // column at the click, and apriComune does nothing with a key below 1, as when no place has
    // been chosen.
    EditorRow luogo{
        QStringLiteral("Luogo"),
        QStringLiteral("DBLookup") + place,
        ControlKind::Lookup,
        place,
        {button(named("spdNuovoComune", r), "aggiungi", "Nuovo Comune", [this, place] { chooseAdded(place, nuovoComune()); }),
         button(named("spdApriComune", r), "avanti", "Apri il Comune", [this, place] { apriComune(integer(place)); })}};
    // The column stores the Id while the list shows Luogo. The list is that of the past places, as
    // an old register may name a municipality that has since ceased.
    luogo.lookup = {m_db.SourceComuniStorici, QStringLiteral("Id"), QStringLiteral("Luogo")};
    EditorRow parrocchia = text("Parrocchia", "Parrocchia");
    parrocchia.buttons = {button(named("spdParrocchia", r), "parrocchia", "Il nome di questa parrocchia",
                                 [this, parish] { writeParish(parish); })};
    // Works as the place does, but through the simple editor: the same SimpleTableId must go to
    // the call that adds and to the one that opens.
    EditorRow diocesi{QStringLiteral("Diocesi"),
                      QStringLiteral("DBLookup") + diocese,
                      ControlKind::Lookup,
                      diocese,
                      {button(named("spdNuovoDiocesi", r), "aggiungi", "Nuova Diocesi",
                              [this, diocese] { chooseAdded(diocese, nuovoSimpleRecord(SimpleTableId::Diocesi)); }),
                       button(named("spdApriDiocesi", r), "avanti", "Apri la Diocesi",
                              [this, diocese] { apriSimpleRecord(SimpleTableId::Diocesi, integer(diocese)); })}};
    diocesi.lookup = {m_db.SourceDiocesi, QStringLiteral("Id"), QStringLiteral("Descrizione")};
    // The false asks for the date alone, as these registers record a day without an hour.
    return {registerDate(r.dateLabel, QLatin1String(r.dateField), named("spdOggi", r), false),
            text("Volume", "Vol"), text("Numero", "Num"), text("Pagina", "Pag"), luogo, parrocchia, diocesi};
}

// A minister's name is an ordinary edit, so it can be typed freely, added as a new member of the
// clergy or picked from the list 'sql' selects. Both buttons are given 'idField' along with the
// name's column; of the registers here, only confirmation names one. The lambdas copy the strings
// because they outlive the call.
EditorRow TfrmModificaFedeli::ministerRow(const char *label, const QString &field, const QString &name, const QString &sql,
                                          const QString &idField)
{
    EditorRow row{QString::fromUtf8(label), QStringLiteral("DBEdit") + field, ControlKind::Edit, field};
    row.buttons = {button(QStringLiteral("spdNuovoClero") + name, "aggiungi", "Nuovo membro del Clero",
                          [this, field, idField] { addMinister(field, idField); }),
                   button(QStringLiteral("spdScegliClero") + name, "clero", "Sceglie il celebrante dal Clero",
                          [this, sql, field, idField] { pickMinister(sql, field, idField); })};
    return row;
}

// Describes the five pages after the personal one, in the order of their tabs. The three
// sacraments start from registerRows and add their own rows, while marriage and death are put
// together separately.
QList<EditorPage> TfrmModificaFedeli::registerPages()
{
    static const Register battesimo{"TabSheet2", "   Battesimo    ", "battesimo", "Battesimo", "Batt_", "Data Battesimo",
                                    "Batt_DataBattesimo"};
    static const Register comunione{"TabSheet3", "   Comunione   ", "comunione", "Comunione", "Comun_", "Data Comunione",
                                    "Comun_Data"};
    static const Register cresima{"TabSheet4", "   Cresima   ", "cresima", "Cresima", "Cresima_", "Data Cresima", "Cresima_Data"};
    // The whole clergy, for baptism and communion. Confirmation uses a narrower query that selects
    // only the rows where Vescovo is true.
    const QString clergy = QStringLiteral("SELECT * from Clero order by Nominativo");
    auto page = [](const Register &r) {
        return EditorPage{QLatin1String(r.objectName), QString::fromUtf8(r.caption), QLatin1String(r.picture)};
    };
    auto note = [](const char *column) {
        return EditorRow{QStringLiteral("Note"), QStringLiteral("DBEdit") + QLatin1String(column), ControlKind::Edit,
                         QLatin1String(column)};
    };
    // 'numero' selects the certificate that printCertificate prints. It is copied into the lambda,
    // so each button keeps its own number: 6 for baptism, 2 and 3 for confirmation, 25 for death.
    auto print = [this](const char *objectName, const char *caption, int numero) {
        return SideButton{QLatin1String(objectName), QStringLiteral("stampa"), QStringLiteral("Stampa il certificato"),
                          [this, numero] { printCertificate(numero); }, QString::fromUtf8(caption)};
    };

    EditorPage baptism = page(battesimo);
    baptism.rows = registerRows(battesimo);
    // These follow the seven shared rows, so the godparents come after the diocese and the notes
    // close the page.
    baptism.rows << EditorRow{QStringLiteral("Madrina"), QStringLiteral("DBEditBatt_Madrina"), ControlKind::Edit, QStringLiteral("Batt_Madrina")}
                 << EditorRow{QStringLiteral("Padrino"), QStringLiteral("DBEditBatt_Padrino"), ControlKind::Edit, QStringLiteral("Batt_Padrino")}
                 << ministerRow("Parroco", QStringLiteral("Batt_Parroco"), QStringLiteral("Battesimo"), clergy)
                 << note("Batt_Note");
    baptism.buttons = {print("btnCertificatoBattesimo", "Certificato Normale", 6)};

    // Communion has no godparent rows and no certificate button.
    EditorPage communion = page(comunione);
    communion.rows = registerRows(comunione);
    communion.rows << ministerRow("Parroco", QStringLiteral("Comun_Parroco"), QStringLiteral("Comunione"), clergy)
                   << note("Comun_Note");

    EditorPage confirmation = page(cresima);
    confirmation.rows = registerRows(cresima);
    // The bishop's row is the one that names a key column, Cresima_Vescovo_id, beside the column
    // of the name.
    confirmation.rows
        << EditorRow{QStringLiteral("Madrina / Padrino"), QStringLiteral("DBEditCresima_PadrinoMadrina"), ControlKind::Edit,
                     QStringLiteral("Cresima_PadrinoMadrina")}
        << EditorRow{QStringLiteral("Paternità (M/P)"), QStringLiteral("DBEditCresima_PadrinoMadrinaPaternita"), ControlKind::Edit,
                     QStringLiteral("Cresima_PadrinoMadrinaPaternita")}
        << ministerRow("Vescovo", QStringLiteral("Cresima_Vescovo"), QStringLiteral("Cresima"),
                       QStringLiteral("SELECT * from Clero where Vescovo = true order by Nominativo"),
                       QStringLiteral("Cresima_Vescovo_id"))
        << note("Cresima_Note");
    // Two certificates can be printed from the same confirmation data, each under its own number.
    confirmation.buttons = {print("btnCresimaNormale", "Normale", 2),
                            print("btnCresimaUsoMatrimonio", "mod. III Uso Matrimonio", 3)};

    // Left without rows on purpose: buildMarriagePage puts the tool bar and the grid in it.
    EditorPage marriages{QStringLiteral("TabSheet5"), QStringLiteral("   Matrimonio   "), QStringLiteral("matrimonio")};

    // Written out instead of using registerRows, because a death has no parish or diocese row and
    // its date carries the hour as well.
    EditorPage death{QStringLiteral("TabSheet6"), QStringLiteral("   Morte   "), QStringLiteral("morte")};
    EditorRow luogo{QStringLiteral("Luogo"),
                    QStringLiteral("DBLookupMorte_Luogo_id"),
                    ControlKind::Lookup,
                    QStringLiteral("Morte_Luogo_id"),
                    {button(QStringLiteral("spdNuovoComuneMorte"), "aggiungi", "Nuovo Comune",
                            [this] { chooseAdded(QStringLiteral("Morte_Luogo_id"), nuovoComune()); }),
                     button(QStringLiteral("spdApriComuneMorte"), "avanti", "Apri il Comune",
                            [this] { apriComune(integer(QStringLiteral("Morte_Luogo_id"))); })}};
    luogo.lookup = {m_db.SourceComuniStorici, QStringLiteral("Id"), QStringLiteral("Luogo")};
    // The true makes the button write the time with the date, and changes its caption from "oggi"
    // to "adesso".
    death.rows = {registerDate("Data e Ora Morte", QStringLiteral("Morte_DataOra"), QStringLiteral("spdAdessoMorte"), true),
                  {QStringLiteral("Volume"), QStringLiteral("DBEditMorte_Vol"), ControlKind::Edit, QStringLiteral("Morte_Vol")},
                  {QStringLiteral("Numero"), QStringLiteral("DBEditMorte_Num"), ControlKind::Edit, QStringLiteral("Morte_Num")},
                  {QStringLiteral("Pagina"), QStringLiteral("DBEditMorte_Pag"), ControlKind::Edit, QStringLiteral("Morte_Pag")},
                  luogo,
                  {QStringLiteral("Sepoltura"), QStringLiteral("DBEditMorte_Sepoltura"), ControlKind::Edit, QStringLiteral("Morte_Sepoltura")},
                  {QStringLiteral("Età"), QStringLiteral("DBEditMorte_Eta"), ControlKind::Edit, QStringLiteral("Morte_Eta")},
                  note("Morte_Note")};
    death.buttons = {print("btnCertificatoMorte", "mod. IV certificato di morte", 25)};
    // The order of the tabs, from TabSheet2 to TabSheet6.
    return {baptism, communion, confirmation, marriages, death};
}
