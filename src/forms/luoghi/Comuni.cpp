/*
 * Opens the municipality windows for the rest of the program and finds postcodes, working on the
 * shared tables of form_DB. Callers and windows communicate through those tables: a function
 * places a table on a row or gives it a query, shows a window modally and then reads what the
 * window left. After the list or the editor has been used, the past places are read again so that
 * their lookups show the change.
 */
#include "Comuni.h"

#include "Dataset.h"
#include "Engine.h"
#include "Messages.h"
#include "Platform.h"
#include "SearchBoxes.h"
#include "StandardError.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmModificaComuni.h"
#include "TfrmTrovaCap.h"

namespace Comuni {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmModificaComuni", frmModificaComuni, db),
        moduleWindowEntry("frmGrigliaComuni", frmGrigliaComuni, db),
        moduleWindowEntry("frmTrovaCap", frmTrovaCap, db),
    };
}

// The name goes inside a quoted literal, so it passes through RaddoppiaApici first: the apostrophe
// in a name such as L'Aquila would otherwise end the literal early.
QString indirizziDelComune(const QString &comune)
{
    return QStringLiteral("SELECT id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, Comuni.Comune FROM "
                          "Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID where Comune = '")
           + RaddoppiaApici(comune) + QStringLiteral("' order by Frazione, Indirizzo");
}

QString capDelComuneSql(const QString &comune)
{
    return QStringLiteral("SELECT Indirizzi.CAP,Indirizzi.Frazione FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = "
                          "Comuni.ID where Comuni.Comune = '")
           + RaddoppiaApici(comune) + u'\'';
}

} // namespace Comuni

namespace {

void emptySearch()
{
    openedWindow(frmGrigliaComuni).GroupBox1->clear();
    form_DB->TableComuni->setFilter(QString());
}

// The places of the past list the municipalities as the municipality windows
// left them: a municipality added, renamed or deleted there shows there too.
void rileggiLuoghiStorici()
{
    // Only a table already open holds old rows; a closed one is left closed.
    Dataset *storici = form_DB->TableComuniStorici;
    if (storici->active())
        storici->requery();
}

// A ceased municipality is reference data that no window edits: its open
// button says so instead of opening nothing.
void avvisaSeSoppresso(qint64 id)
{
    // A key that belongs to no municipality, or to one still in being, returns no row, and nothing
    // is said.
    auto ceased = form_DB->Connessione.query(
        QStringLiteral("select Comune, Provincia, Soppresso from Comuni where ID = ? and Soppresso is not null"), {id});
    if (!ceased->next())
        return;
    // The stored date begins with the year, so its first four characters are enough: "1928-03-01"
    // shows 1928.
    Platform::messages().information(QStringLiteral("%1 (%2) è un comune soppresso nel %3: resta nell'archivio per i luoghi "
                                                    "di nascita e dei registri del passato, e non si modifica.")
                                         .arg(ceased->text(0), ceased->text(1), ceased->text(2).left(4)),
                                     QStringLiteral("Comuni"));
}

} // namespace

void apriComuni()
{
    TfrmGrigliaComuni &list = openedWindow(frmGrigliaComuni);
    guarded(emptySearch);
    Platform::messages().execModal(list);
    guarded(emptySearch);
    guarded(rileggiLuoghiStorici);
}

qint64 nuovoComune()
{
    openedWindow(frmGrigliaComuni).spdInserisciClick();
    rileggiLuoghiStorici();
    return openedWindow(frmGrigliaComuni).lastAdded();
}

void apriComune(qint64 id)
{
    if (id < 1)
        return;
    // Besides testing that the key exists, this puts TableComuni on the row the editor is to show.
    if (!form_DB->TableComuni->locate(QStringLiteral("Id"), id)) {
        avvisaSeSoppresso(id);
        return;
    }
    Platform::messages().execModal(openedWindow(frmModificaComuni));
    rileggiLuoghiStorici();
}

bool trovaCap(const QString &sql)
{
    // The table is closed before its text is changed and opened again afterwards, so the finder
    // starts on the new streets. TrovaCapAnnullato is read only once the modal window has closed.
    Dataset *streets = form_DB->TableIndirizzi;
    streets->close();
    streets->setFilter(QString());
    streets->setSql(sql);
    streets->open();
    openedWindow(frmTrovaCap).GroupBox1->clear();
    Platform::messages().execModal(openedWindow(frmTrovaCap));
    return !TrovaCapAnnullato;
}

std::optional<QString> capDelComune(const QString &comune)
{
    // A dataset of its own, so that counting the postcodes leaves TableIndirizzi untouched.
    Dataset codes(&form_DB->Connessione);
    codes.setSql(Comuni::capDelComuneSql(comune));
    codes.open();
    // Rows are counted, not distinct postcodes: two streets with the same code make two rows and
    // still open the finder, as no rows at all does.
    if (codes.recordCount() == 1)
        return codes.fieldByName(QStringLiteral("CAP"))->asString();
    if (trovaCap(Comuni::indirizziDelComune(comune)))
        return form_DB->TableIndirizzi->fieldByName(QStringLiteral("Cap"))->asString();
    return std::nullopt;
}
