#pragma once

#include "WindowEntry.h"

#include <QString>

#include <optional>

class Tform_DB;

namespace Comuni {

// The municipalities list, the municipality editor and the postcode finder,
// bound to the data module 'db' points to when they are made.
WindowEntries windowEntries(Tform_DB *const &db);

// The streets of a municipality with their postcodes, as the postcode finder
// shows them: the text TableIndirizzi is given before the finder opens.
QString indirizziDelComune(const QString &comune);
// The postcodes of the municipality named 'comune', with the hamlets they serve.
QString capDelComuneSql(const QString &comune);

} // namespace Comuni

// The launcher's "Comuni": the list with its six search boxes emptied and the
// filter of TableComuni cleared, before and after.
void apriComuni();

// The new-municipality button of an editor: as the list's "Aggiungi", a new
// municipality is stored at once and its editor opens on it, where "Annulla"
// removes it again. TableComuni is left on the new row (or, after "Annulla",
// on the one before it).
qint64 nuovoComune();

// The open-municipality button of an editor: the editor of the municipality
// whose key is 'id'. A ceased municipality, which no window edits, is told
// with the year it ceased. Nothing happens when the key is below 1 or names no
// municipality. The list and the editor read TableComuniStorici again when
// they close.
void apriComune(qint64 id);

// The postcode finder on the streets 'sql' selects (see indirizziDelComune):
// TableIndirizzi is given the text with no filter, the finder's two search
// boxes are emptied and it is shown modally. True when the user chose a street,
// on which TableIndirizzi is then left; false when the finder was left with
// "Indietro" (TrovaCapAnnullato).
bool trovaCap(const QString &sql);

// The postcode of a person's municipality, for the editors' postcode button:
// the one the municipality has, at once, when it has exactly one street;
// otherwise the one of the street the user chooses in the postcode finder
// (opened on the municipality's streets). Nothing when the finder is left with
// "Indietro".
std::optional<QString> capDelComune(const QString &comune);
