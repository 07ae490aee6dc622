#pragma once

#include "WindowEntry.h"

#include <QString>
#include <QVariant>

#include <optional>

class Tform_DB;

// The clergy. A member's name is copied as text into the records that name
// him: the sacraments and marriages keep the name they were given, while the
// calendar entries follow a new name (see rinominaInCalendario).
namespace Clero {

// Every calendar entry of the member takes his stored name.
QString rinominaInCalendario(qint64 memberId);

// The list, the editor and the finder, bound to the data module 'db' points to
// when they are made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace Clero

// The launcher's "Clero": the list, with the filter of TableClero cleared
// before and after.
void apriClero();

// The new-clergy-member button of an editor: as the list's "Aggiungi", a new
// member is stored at once and the clergy editor opens on it, where "Annulla"
// removes it again. TableClero is left on the new row (or, after "Annulla",
// on the one before it).
qint64 nuovoClero();

// The open-clergy-member button of an editor: the clergy editor on the member
// whose key is 'id'. Nothing happens when the key is below 1 or names no
// member.
void apriMembroClero(qint64 id);

// The clergy finder on the members 'sql' selects: TableCercaClero is given the
// text with no filter and the finder is shown modally. True when the user
// chose a member, on whom TableCercaClero is then left; false when the finder
// was left with "Indietro" (TrovaCleroAnnullato).
bool trovaClero(const QString &sql);

// A member of the clergy as a register names him: his name and his key.
struct MembroClero
{
    QVariant nominativo;
    QVariant id;
};

// The minister an editor's picker writes into its record, among the members
// 'sql' selects: the only one, at once, when the statement finds exactly one;
// otherwise the one the user chooses in the clergy finder (trovaClero).
// Nothing when the finder is left with "Indietro".
std::optional<MembroClero> scegliClero(const QString &sql);
