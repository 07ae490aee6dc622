#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The statements of the Mass register's windows and documents. Every text the
// user typed enters a literal with its apostrophes doubled; every day comes
// from the caller, whose clock gives today (Platform::clock().today()).
//
// Names shown: the offerer is the person's NominativoVisualizzato while the
// person is in Fedeli, otherwise the name stored in Offerente; the celebrant
// is the member's Nominativo while in Clero, otherwise the name stored in
// Celebrante. Amounts are cents.
namespace MesseSql {

// What the list searches. Empty texts and invalid days search nothing; a text
// is found anywhere in the column ('*' stands for any text); for a collective
// Mass the intention and the offerer are looked for among all its offerings.
struct Ricerca
{
    QString intenzione;
    QString offerente;
    QString celebrante;
    std::optional<qint64> celebranteId;
    enum class Data { Richiesta, Prevista };
    Data data = Data::Richiesta; // the day the range below applies to
    QDate dal, al;               // both included
    bool soloDaCelebrare = false;
    bool soloDaConsegnare = false; // a year old and not celebrated
};

// The list, newest asked first: Id, DataRichiesta, Offerente, Intenzione,
// OffertaCentesimi (all the offerings of the Mass), DataPrevista, Celebrante,
// Celebrata, DataCelebrazione, Collettiva, DataConsegnaOrdinario, Note, and the
// yes/no columns DaCelebrare (neither celebrated nor handed to the Ordinary:
// bold) and DaConsegnare (that, and a year old on 'oggi': red).
QString elencoSql(const Ricerca &ricerca, const QDate &oggi);
// One row for the same search: Messe (how many), TotaleCentesimi (the sum of
// their offerings, 0 for none).
QString totaleSql(const Ricerca &ricerca, const QDate &oggi);

// The Mass to edit (every column of Messe) and its further offerings (every
// column of MesseOfferte, in the order they were added).
QString messaSql(qint64 id);
QString offerteSql(qint64 id);

// The planned Masses from 'dal' to 'al' (both included; an invalid day leaves
// that end open) as calendar entries, with the calendar's columns: Messa_Id
// (the Mass to open), Data (the day and hour planned), DataAvviso (none),
// TipologiaCalendario "S. Messa", Clero, Clero_Id, Note (the intention),
// Conclusa (celebrated), Storico (no); latest first, as the calendar lists.
// Masses handed to the Ordinary are not planned any more.
QString calendarioSql(const QDate &dal, const QDate &al);
// The type the calendar shows them under.
QString tipologiaCalendario();

// "Registro delle Sante Messe": every offering asked from 'dal' to 'al' (both
// included), a collective Mass's each on a row of its own, by day asked:
// Anno and Mese (as "2026" and "12", to group by), Messa_Id, Offerta_Id (0 for
// the Mass's own offering), DataRichiesta, Offerente, Intenzione,
// OffertaCentesimi, Collettiva, DataPrevista, Celebrante, Celebrata,
// DataCelebrazione, DataConsegnaOrdinario.
QString registroSql(const QDate &dal, const QDate &al);
// Its totals per month (Anno, Mese, Offerte: how many, TotaleCentesimi) and per
// year (Anno, Offerte, TotaleCentesimi), in order.
QString registroTotaliMeseSql(const QDate &dal, const QDate &al);
QString registroTotaliAnnoSql(const QDate &dal, const QDate &al);

// "Intenzioni della settimana": the Masses planned in the seven days from
// 'primoGiorno' by day and hour, an intention on each row: DataPrevista,
// Celebrante, Intenzione, Collettiva, Messa_Id.
QString settimanaSql(const QDate &primoGiorno);

// "Messe da consegnare all'Ordinario": the Masses a year old on 'oggi' and not
// celebrated nor handed, each offering on a row, oldest first: Messa_Id,
// Offerta_Id, DataRichiesta, Offerente, Intenzione, OffertaCentesimi.
QString daConsegnareSql(const QDate &oggi);

} // namespace MesseSql
