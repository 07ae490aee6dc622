#pragma once

#include "WindowEntry.h"

#include <QDate>
#include <QString>

class Dataset;
class Tform_DB;

// The registry of persons: the statements its windows run and the name a
// person is shown by. A person's marriages live in FedeliMatrimoni, pointing to
// both spouses; they go with the person.
namespace Fedeli {

// The person, their marriages with both spouses' names, their marriage rows:
// the texts the list gives TableFedeli, TableFedeliMatrimoniVisualizzazione and
// TableFedeliMatrimoni before the editor opens on the person 'id'.
QString personaSql(qint64 id);
QString matrimoniVisualizzatiSql(qint64 id);
QString matrimoniSql(qint64 id);
// Every marriage in which the person is either spouse, and the person.
QString eliminaMatrimoni(qint64 id);
QString eliminaFedele(qint64 id);

// The name the lists and the marriages show: surname, blank, name, then
// " - " and the fiscal code, or, without one, " - " and the birth date as the
// box shows it when that is a whole date (ten characters).
QString nominativoVisualizzato(const QString &cognome, const QString &nome, const QString &codFiscale,
                               const QString &dataNascita);

// How many other persons have the same surname, name, birthplace and birth
// date as the person 'id'.
QString duplicatiSql(const QString &cognome, const QString &nome, qint64 luogoNascita, const QDate &dataNascita, qint64 id);

// The warning of the person's editors, when the focus leaves the birth date,
// that the person typed seems to be in the registry already: other persons
// than 'id' with the same surname, name, birthplace (the key 'luogoNascita',
// shown as 'comuneNascita') and birth date (the text of the date box). Nothing
// is looked for until all four are given. 'chi' names the person in the text
// ("Fedele", "Coniuge"). It only informs; a birth date that is no date counts
// nobody.
void avvisaDuplicati(Tform_DB &db, const QString &chi, const QString &cognome, const QString &nome, const QString &comuneNascita,
                     qint64 luogoNascita, const QString &dataNascita, qint64 id);

// The list, the editor and the e-mail address window, bound to the data module
// 'db' points to when they are made.
WindowEntries windowEntries(Tform_DB *const &db);

// The three queries the editor shows loaded for the person 'id', each with its
// filter cleared; caricaMatrimoni loads only the two of the marriages.
void caricaPerModifica(Tform_DB &db, qint64 id);
void caricaMatrimoni(Tform_DB &db, qint64 id);
// A statement run on the data module's connection.
void eseguiComando(Tform_DB &db, const QString &sql);

// The person, every marriage of theirs and their membership of a family
// deleted together: on a failure none goes.
void elimina(Tform_DB &db, qint64 id);

} // namespace Fedeli

// The launcher's "Fedeli": the list opened unfiltered, so that it shows the
// cancelled persons too; afterwards the persons the other windows take from its
// query are the ones not cancelled.
void apriFedeli();
