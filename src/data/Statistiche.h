#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

class Engine;

// The yearly numbers a parish reports to its diocese, counted from the
// registers of the archive: baptisms (by the age at baptism), first
// communions, confirmations, marriages and deaths, year by year over a range,
// with the persons and the families the archive holds.
//
// An act counts for this parish when it has a date and this parish's register
// data: its volume or its number filled (blanks alone are not data). An act
// with register data and no date cannot be given a year: it is left out and
// told apart; one dated in the range without register data was celebrated
// elsewhere or not yet written in the register: also left out and told apart.
// A cancelled person is counted nowhere, nor are their acts; a marriage is left
// out only when both its spouses are cancelled (or missing).
namespace Statistiche {

// The age at baptism: completed years between the birth and the baptism. A
// year is completed on the birthday (the same day and month); one born on 29
// February completes it on 1 March in a year that has no 29 February.
enum class Eta { MenoDiUnAnno, DaUnoASette, SetteEOltre, NonNota };

// Completed years from 'nascita' to 'giorno'; negative when the day comes first.
int anniCompiuti(const QDate &nascita, const QDate &giorno);
// Under 1: no year completed; 1 to 7: one to six completed; 7 and over: seven
// or more. Not known: no valid birth date, or a birth after the baptism.
Eta etaAlBattesimo(const QDate &nascita, const QDate &battesimo);

// The columns of the table, in order.
enum class Colonna {
    Battesimi,
    BattesimiMenoDiUnAnno,
    BattesimiDaUnoASette,
    BattesimiSetteEOltre,
    PrimeComunioni,
    Cresime,
    Matrimoni,
    Defunti,
};
constexpr int colonne = 8;
QString titolo(Colonna colonna);

// The acts, each with its register columns.
enum class Atto { Battesimo, PrimaComunione, Cresima, Matrimonio, Morte };
constexpr int atti = 5;
// "battesimi", "prime comunioni"...: as the notes of the left-out rows name them.
QString nomePlurale(Atto atto);
// The column of the table that counts the act (the baptisms: their total).
Colonna colonnaDi(Atto atto);

// A number and the persons it counts: the keys of Fedeli, each once, in
// ascending order (a marriage counts once and gives both its spouses).
struct Conteggio
{
    int numero = 0;
    QVector<qint64> fedeli;
};

// One year's row: a count per column.
struct Anno
{
    int anno = 0;
    std::array<Conteggio, colonne> celle;
    const Conteggio &cella(Colonna c) const { return celle[size_t(c)]; }
};

// The rows of an act left out, as the note beside its number tells them.
struct Esclusi
{
    // With register data, without a date (of any year: a year cannot be told).
    Conteggio senzaData;
    // Dated in the range, without this parish's register data.
    Conteggio senzaRegistro;
};

struct Risultato
{
    int da = 0;
    int a = 0;
    // One row per year from 'da' to 'a', then their total.
    QVector<Anno> anni;
    Anno totale;
    std::array<Esclusi, atti> esclusi;
    // Baptisms counted whose age is not known: in the total, in no age column.
    Conteggio battesimiSenzaEta;
    // The persons of the archive today: not cancelled, with no death recorded.
    Conteggio persone;
    // The families not cancelled, when the archive has them.
    std::optional<Conteggio> famiglie;

    const Esclusi &escluso(Atto atto) const { return esclusi[size_t(atto)]; }
};

// Counts the years 'da' to 'a' (swapped when given the other way round) on the
// archive open on 'engine'. Only reads.
Risultato conta(Engine &engine, int da, int a);

// A kind of rows left out, as its note names it ("battesimi senza data non
// contati"), with the rows.
struct Nota
{
    QString testo;
    Conteggio conteggio;
};
// The kinds that have any, act by act, then the baptisms without an age.
QVector<Nota> esclusi(const Risultato &risultato);
// Their notes with the number first: "3 battesimi senza data non contati".
QStringList note(const Risultato &risultato);

// A filter of the faithful list that shows exactly the persons 'fedeli'
// ("Id = 4 or Id = 9"); one that shows nobody when the list is empty.
QString filtroFedeli(const QVector<qint64> &fedeli);

} // namespace Statistiche
