/*
 * Builds the marriage page, checks and stores the open marriage, and gets its spouses from the
 * finder or the spouse editor. One set of methods serves both spouses: a side number, 1 or 2,
 * picks the id column, the lookup and the buttons. Those two windows and this one share the
 * current row of TableConiugi, so the row is set before a window opens and read when it closes.
 * Values written by code go through setColumn, and the caller then sets the changed flag, without
 * which "Indietro" stores nothing.
 */
#include "TfrmModificaMatrimonio.h"

#include "Clero.h"
#include "Clock.h"
#include "Comuni.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "FedeliRighe.h"
#include "Matrimoni.h"
#include "Messages.h"
#include "Personalizzazioni.h"
#include "Platform.h"
#include "ReadWhenUsed.h"
#include "RecordHelpers.h"
#include "SimpleTableLauncher.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "TfrmModificaConiugi.h"
#include "TfrmTrovaConiuge.h"
#include "WindowEntry.h"

#include <QTabWidget>
#include <QToolButton>

TfrmModificaMatrimonio *frmModificaMatrimonio = nullptr;

using namespace FedeliRighe;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

// A side other than 1 gives the second column, so callers must pass 1 or 2. The name is both the
// lookup's field and the key read or written when a spouse is compared, chosen or opened.
QString spouseColumn(int side)
{
    return side == 1 ? QStringLiteral("Coniuge1_id") : QStringLiteral("Coniuge2_id");
}

} // namespace

TfrmModificaMatrimonio::TfrmModificaMatrimonio(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaMatrimonio"), QStringLiteral("Modifica dati del Matrimonio"), helpContext, QSize(980, 650)},
                 db.TableFedeliMatrimoni, parent),
      m_db(db)
{
    setForm(db.SourceFedeliMatrimoni);
    addPage(marriagePage());
    addPrintsPage();
}

EditorPage TfrmModificaMatrimonio::marriagePage()
{
    const EditorRow data =
        edit("Data Matrimonio", "DBEditData", "Matr_Data")
            .withButtons({{QStringLiteral("Button4"), QStringLiteral("calendario"), QStringLiteral("La data di oggi"),
                           [this] { Button4Click(); }, QStringLiteral("oggi")}})
            .into(DBEditData);
    EditorRow parrocchia = edit("Parrocchia", "DBEditParrocchia", "Matr_Parrocchia");
    parrocchia.buttons = {
        button(QStringLiteral("SpeedButton47"), "parrocchia", "Il nome di questa parrocchia", [this] { SpeedButton47Click(); })};
    EditorRow parroco = edit("Parroco", "DBEditParroco", "Matr_Parroco");
    parroco.buttons = {
        button(QStringLiteral("SpeedButton41"), "aggiungi", "Nuovo membro del Clero", [this] { nuovoParroco(); }),
        button(QStringLiteral("SpeedButton44"), "clero", "Sceglie il celebrante dal Clero", [this] { SpeedButton44Click(); })};

    EditorPage page{QStringLiteral("TabSheet1"), QStringLiteral("   Matrimonio   "), QStringLiteral("matrimonio")};
    page.columns = 2;
    // The "Apri" buttons read their id at the click, not while the page is built, so they follow
    // the current marriage; with no row they pass 0.
    page.rows = {
        data,
        edit("Volume", "DBEditVolume", "Matr_Vol"),
        edit("Numero", "DBEditNumero", "Matr_Num"),
        edit("Pagina", "DBEditPagina", "Matr_Pag"),
        lookup("Luogo", "DBLookupLuogo", "Matr_Luogo_id", m_db.SourceComuniStorici, "Luogo",
               {button(QStringLiteral("SpeedButton46"), "aggiungi", "Nuovo Comune",
                       [this] { chooseAdded(QStringLiteral("Matr_Luogo_id"), nuovoComune()); }),
                button(QStringLiteral("SpeedButton45"), "avanti", "Apri il Comune",
                       [this] { apriComune(column(QStringLiteral("Matr_Luogo_id"))); })}),
        parrocchia,
        lookup("Diocesi", "DBLookupDiocesi", "Matr_Diocesi_id", m_db.SourceDiocesi, "Descrizione",
               {button(QStringLiteral("SpeedButton43"), "aggiungi", "Nuova Diocesi",
                       [this] { chooseAdded(QStringLiteral("Matr_Diocesi_id"), nuovoSimpleRecord(SimpleTableId::Diocesi)); }),
                button(QStringLiteral("SpeedButton42"), "avanti", "Apri la Diocesi",
                       [this] { apriSimpleRecord(SimpleTableId::Diocesi, column(QStringLiteral("Matr_Diocesi_id"))); })}),
        parroco,
    };
    // Seven rows follow the priest: for each side the lookup and two witnesses, then the notes.
    page.rows << spouseRows(1) << spouseRows(2) << edit("Note", "DBEditNote", "Matr_Note");
    return page;
}

// A spouse's lookup with its three buttons, and the two witnesses.
QList<EditorRow> TfrmModificaMatrimonio::spouseRows(int side)
{
    // The names come in the order new, open, find, the same order as the slots of m_spouseButtons
    // filled below.
    const QStringList names = spouseButtons(side);
    const QByteArray n = QByteArray::number(side);
    const QByteArray label = "Coniuge " + n;
    const QByteArray objectName = "DBLookupConiuge" + n;
    const QByteArray field = spouseColumn(side).toLatin1();
    // Label, object name and column are all put together from the two numbers: witness "1" of side
    // 2 gives "Testimone1 con.2", DBEditTestimone1Coniuge2 and Matr_Coniuge2_Testimone1. The last
    // must match a column of the table exactly.
    auto witness = [&](const char *k) {
        const QByteArray shown = "Testimone" + QByteArray(k) + " con." + n;
        const QByteArray object = "DBEditTestimone" + QByteArray(k) + "Coniuge" + n;
        const QByteArray column = "Matr_Coniuge" + n + "_Testimone" + QByteArray(k);
        return edit(shown.constData(), object.constData(), column.constData());
    };
    // Sides count from 1 and the array from 0, so side 2 fills m_spouseButtons[1].
    QToolButton **kept = m_spouseButtons[side - 1];
    return {
        lookup(label.constData(), objectName.constData(), field.constData(), m_db.SourceConiugi, "NominativoVisualizzato",
               {button(names[0], "aggiungi", "Nuova persona come coniuge", [this, side] { nuovoConiuge(side); }).into(kept[0]),
                button(names[1], "avanti", "Apri la scheda del coniuge", [this, side] { apriConiuge(side); }).into(kept[1]),
                button(names[2], "fedeli", "Cerca il coniuge tra i fedeli", [this, side] { scegliConiuge(side); }).into(kept[2])})
            .into(side == 1 ? DBLookupConiuge1 : DBLookupConiuge2),
        witness("1"), witness("2")};
}

// New person, open, find.
QStringList TfrmModificaMatrimonio::spouseButtons(int side) const
{
    if (side == 1)
        return {QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton1")};
    return {QStringLiteral("SpeedButton50"), QStringLiteral("SpeedButton49"), QStringLiteral("SpeedButton51")};
}

DataLookupCombo *TfrmModificaMatrimonio::spouseLookup(int side) const
{
    return side == 1 ? DBLookupConiuge1 : DBLookupConiuge2;
}

void TfrmModificaMatrimonio::showEvent(QShowEvent *event)
{
    guarded([&] { openWhenFirstUsed(*m_db.TableConiugi); });
    EditWindow::showEvent(event);
}

// The pointers are used without a null test, so the marriage page must have been built first.
void TfrmModificaMatrimonio::setSpouseEnabled(int side, bool enabled)
{
    spouseLookup(side)->setEnabled(enabled);
    for (QToolButton *button : m_spouseButtons[side - 1])
        button->setEnabled(enabled);
}

// Sets both sides on every call: lockSpouse(1) disables side 1 and enables side 2, whatever an
// earlier call had left. Two calls therefore never lock both sides.
void TfrmModificaMatrimonio::lockSpouse(int side)
{
    setSpouseEnabled(1, side != 1);
    setSpouseEnabled(2, side != 2);
}

void TfrmModificaMatrimonio::unlockSpouses()
{
    setSpouseEnabled(1, true);
    setSpouseEnabled(2, true);
}

void TfrmModificaMatrimonio::showFirstPage()
{
    pages()->setCurrentIndex(0);
}

// An empty query gives 0, which apriConiuge takes as "no spouse".
qint64 TfrmModificaMatrimonio::column(const QString &name) const
{
    return query()->isEmpty() ? 0 : query()->fieldByName(name)->asInteger();
}

// Puts the row in edit before writing. It leaves the changed flag alone, so each caller sets that
// itself.
void TfrmModificaMatrimonio::setColumn(const QString &name, const QVariant &value)
{
    query()->edit();
    query()->fieldByName(name)->setValue(value);
}

// The spouse's lookup shows a person; else the refusal, on the first page,
// with the focus on the lookup unless that side is fixed.
bool TfrmModificaMatrimonio::spouseChosen(int side)
{
    // The test is on the text shown, not on the stored id: an id for which the lookup shows no
    // name counts as a missing spouse.
    DataLookupCombo *lookup = spouseLookup(side);
    if (!lookup->text().isEmpty())
        return true;
    showFirstPage();
    refuse(side == 1 ? QStringLiteral("Attenzione manca il primo coniuge")
                     : QStringLiteral("Attenzione manca il secondo coniuge"),
           errorCaption, lookup->isEnabled() ? lookup : nullptr);
    return false;
}

// The order matters: both spouses are known to be chosen before their ids are compared, otherwise
// two empty sides could be refused as the same person. With ids 15 and 15 the marriage is refused;
// with 15 and 16 the check goes on to the date.
bool TfrmModificaMatrimonio::checksPass()
{
    if (!spouseChosen(1) || !spouseChosen(2))
        return false;
    if (column(spouseColumn(1)) == column(spouseColumn(2))) {
        showFirstPage();
        // The focus goes to a lookup the user can change: after lockSpouse(2) that is the first
        // one.
        refuse(QStringLiteral("Attenzione Il coniuge1 e' uguale al coniuge2"), errorCaption,
               DBLookupConiuge2->isEnabled() ? DBLookupConiuge2 : DBLookupConiuge1);
        return false;
    }
    if (DBEditData->text().isEmpty()) {
        refuse(QStringLiteral("Attenzione manca la data del matrimonio"), errorCaption, DBEditData);
        return false;
    }
    // An empty date was refused just above, so what remains to be tested here is the text typed.
    return dateOrEmpty(DBEditData, QStringLiteral("la data del matrimonio"), QStringLiteral("12/06/2010"), errorCaption);
}

void TfrmModificaMatrimonio::store()
{
    // Stored first, so that a refusal keeps what was typed; then read again on its key.
    if (!storeRecord(query()))
        return;
    InserisciRecord(query(), keyField());
    // A refused store has already returned, so the list is read again only when the archive holds
    // the new values.
    m_db.TableFedeliMatrimoniVisualizzazione->requery();
}

void TfrmModificaMatrimonio::spdIndietroClick()
{
    if (!checksPass())
        return;
    if (changed()) {
        // The changed flag does not mean the row is in edit: a finder left without a choice sets
        // the flag and writes no column.
        query()->edit();
        spdSalvaClick();
        // A refused store keeps the window open on what was typed.
        if (saveFailed())
            return;
        // The store has just read the list again, so the list is placed on this marriage
        // afterwards, by the Id of the stored row.
        m_db.TableFedeliMatrimoniVisualizzazione->locate(QStringLiteral("Id_Matrimonio"), column(QStringLiteral("Id")));
    }
    // A second registration of the same marriage is stored all the same: the
    // user is told, to look into it from the spouse's record.
    duplicateWarning();
    accept();
}

// Runs at every "Indietro" that passes the checks, even when nothing was changed. The search has a
// dataset of its own, so the open marriage keeps its row.
void TfrmModificaMatrimonio::duplicateWarning()
{
    Dataset others(&m_db.Connessione);
    others.setSql(
        Matrimoni::matrimonioDuplicatoSql(column(QStringLiteral("Id")), column(spouseColumn(1)), column(spouseColumn(2))));
    others.open();
    if (!others.isEmpty())
        Platform::messages().warning(QStringLiteral("Attenzione il matrimonio risulta essere già stato registrato ! Si prega di "
                                                    "verificare nella scheda del coniuge"),
                                     errorCaption);
}

void TfrmModificaMatrimonio::spdAnnullaClick()
{
    // The base class acts first; read before that, the list would still show the marriage being
    // deleted.
    EditWindow::spdAnnullaClick();
    m_db.TableFedeliMatrimoniVisualizzazione->requery();
}

void TfrmModificaMatrimonio::Button4Click()
{
    // The column takes a date with time, so today is written at midnight: on 12 June 2010 it
    // becomes 12/06/2010 00:00.
    setColumn(QStringLiteral("Matr_Data"), QDateTime(Platform::clock().today(), QTime(0, 0)));
    setChanged(true);
}

void TfrmModificaMatrimonio::SpeedButton47Click()
{
    // The parish name is copied as text, so a later change of the parish's name does not reach
    // marriages already filled in.
    setColumn(QStringLiteral("Matr_Parrocchia"), m_db.TableParrocchia->fieldByName(QStringLiteral("RagioneSociale"))->value());
    setChanged(true);
}

void TfrmModificaMatrimonio::nuovoParroco()
{
    // The member just added is the celebrant, by name as the picker writes it.
    if (nuovoClero() > 0) {
        // The name comes from the current row of TableClero, so this relies on nuovoClero leaving
        // the table on the member just added.
        setColumn(QStringLiteral("Matr_Parroco"), m_db.TableClero->fieldByName(QStringLiteral("Nominativo"))->value());
        setChanged(true);
    }
}

void TfrmModificaMatrimonio::SpeedButton44Click()
{
    if (const std::optional<MembroClero> priest = scegliClero(QStringLiteral("SELECT * from Clero order by Nominativo")))
        setColumn(QStringLiteral("Matr_Parroco"), priest->nominativo);
    setChanged(true);
}

// The filter and the search boxes are cleared first so that the finder opens on every person. The
// choice comes back in two parts: TrovaConiugeAnnullato tells whether there is one, and the
// current row of TableConiugi tells who it is.
void TfrmModificaMatrimonio::scegliConiuge(int side)
{
    Dataset *persons = m_db.TableConiugi;
    persons->setFilter(QString());
    openedWindow(frmTrovaConiuge).clearSearch();
    Platform::messages().execModal(openedWindow(frmTrovaConiuge));
    // The Id is read before the filter is lifted, while the table still stands on the row the
    // finder left.
    if (!TrovaConiugeAnnullato)
        setColumn(spouseColumn(side), persons->fieldByName(QStringLiteral("Id"))->value());
    // The spouse lookups read the same table, so a filter left from the search would narrow them
    // too.
    persons->setFilter(QString());
    setChanged(true);
}

// The person is stored before the editor opens, so that an id exists to give to the marriage; the
// marriage is touched only after the editor closes without "Annulla".
void TfrmModificaMatrimonio::nuovoConiuge(int side)
{
    Dataset *persons = m_db.TableConiugi;
    persons->setFilter(QString());
    persons->append();
    try {
        // Someone to marry the person whose record is open.
        const bool woman = m_db.TableFedeli->fieldByName(QStringLiteral("Sesso"))->asString() == QLatin1String("F");
        // "F" on the open person gives "M" here; anything else, an empty sex included, gives "F".
        persons->fieldByName(QStringLiteral("Sesso"))->setAsString(woman ? QStringLiteral("M") : QStringLiteral("F"));
        persons->fieldByName(QStringLiteral("DataInserimento"))->setAsDateTime(Platform::clock().now());
        ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), persons, m_db.TablePersonalizzazioni);
    } catch (...) {
        // The half-made person is not left to be stored by the next move.
        persons->cancel();
        throw;
    }
    // A person the archive refused has been told; there is nobody to edit.
    if (!InserisciRecord(persons, QStringLiteral("id")))
        return;
    // Kept before the editor opens, since the table's current row need not be this person once it
    // closes.
    const QVariant id = persons->fieldByName(QStringLiteral("Id"))->value();
    openedWindow(frmModificaConiugi).setChanged(true);
    openedWindow(frmModificaConiugi).showFirstPage();
    openedWindow(frmModificaConiugi).setCancelVisible(true);
    Platform::messages().execModal(openedWindow(frmModificaConiugi));
    // Hidden again because apriConiuge opens the same window on persons already in the registry,
    // where "Annulla" would delete them.
    openedWindow(frmModificaConiugi).setCancelVisible(false);
    openedWindow(frmModificaConiugi).showFirstPage();
    // "Annulla" deleted the person: the marriage keeps the spouse it had.
    if (openedWindow(frmModificaConiugi).annullato())
        return;
    setColumn(spouseColumn(side), id);
    setChanged(true);
}

void TfrmModificaMatrimonio::apriConiuge(int side)
{
    const qint64 id = column(spouseColumn(side));
    // Only on the spouse: never on whichever person TableConiugi stands.
    if (id < 1 || !m_db.TableConiugi->locate(QStringLiteral("Id"), id))
        return;
    openedWindow(frmModificaConiugi).showFirstPage();
    // The marriage holds only the person's id, so changes made there leave its row and its changed
    // flag as they are.
    Platform::messages().execModal(openedWindow(frmModificaConiugi));
}
