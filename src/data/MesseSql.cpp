/*
 * Builds the SQL texts that read the Mass register and its offerings; running them is left to the
 * caller. The larger statements join a column list, a row source and a WHERE made from shared
 * pieces. With messeFrom a row is a Mass, with offerte or offerteFrom it is a single offering, so
 * a count or a sum means something different in each. Search criteria gather in a QStringList,
 * where an unset one adds nothing, and whereOf turns the list into the clause. The pieces name
 * their tables in full, so a condition fits only a source that holds those tables.
 */
#include "MesseSql.h"

#include "MesseRegole.h"
#include "TextHelpers.h"

#include <QStringList>

namespace MesseSql {

namespace {

// Month before day, whatever the locale: 5 December 2026 gives #12/5/2026#.
QString day(const QDate &d)
{
    return QStringLiteral("#%1/%2/%3#").arg(d.month()).arg(d.day()).arg(d.year());
}

// A day range on a date column: from the start of 'dal' to the end of 'al'.
void range(QStringList &where, const QString &column, const QDate &dal, const QDate &al)
{
    if (dal.isValid())
        where << column + QStringLiteral(" >= ") + day(dal);
    // The end is the start of the following day, excluded, so that a value with an hour on the
    // last day still counts: 'al' 31 December 2026 gives < #1/1/2027#.
    if (al.isValid())
        where << column + QStringLiteral(" < ") + day(al.addDays(1));
}

// The conditions are joined with "and", which binds tighter than "or": a condition holding an "or"
// must bring its own parentheses, or it would let through rows the others exclude.
QString whereOf(const QStringList &conditions)
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" and "));
}

// Starts with a space, so it is appended directly to a column name or expression.
QString contains(const QString &text)
{
    return QStringLiteral(" like '%") + TestoPerLike(text) + QStringLiteral("%'");
}

// The stored name also serves when the linked person has a null display name, not only when the
// link finds nobody.
const QString offerente = QStringLiteral("COALESCE(Fedeli.NominativoVisualizzato, Messe.Offerente)");
const QString celebrante = QStringLiteral("COALESCE(Clero.Nominativo, Messe.Celebrante)");
// Left joins, so a Mass without a linked offerer or celebrant keeps its row.
const QString messeFrom = QStringLiteral(" FROM (Messe LEFT JOIN Fedeli ON Messe.Offerente_id = Fedeli.Id) "
                                         "LEFT JOIN Clero ON Messe.Celebrante_id = Clero.Id");
// The further offerings are summed in a subquery, not joined, so each Mass stays one row and
// count(*) counts Masses. Both COALESCE are needed, since a null on either side would make the
// whole sum null: an own offering of null with further ones of 500 and 1000 gives 1500.
const QString totaleMessa = QStringLiteral(
    "COALESCE(Messe.OffertaCentesimi, 0) + (select COALESCE(sum(MesseOfferte.OffertaCentesimi), 0) from MesseOfferte "
    "where MesseOfferte.Messa_id = Messe.Id)");
// Made of "and" alone, so it can stand beside other conditions without parentheses.
const QString daCelebrare = QStringLiteral("Messe.Celebrata = false and Messe.DataConsegnaOrdinario is null");

// A further offering of the Mass for which the condition holds.
QString anOffering(const QString &condition)
{
    // The alias FedeliOfferte keeps this offerer apart from the Fedeli the outer statement may
    // join for the Mass's own. The outer statement must supply Messe, and a Mass matches once
    // however many of its offerings do.
    return QStringLiteral("exists (select MesseOfferte.Id from MesseOfferte LEFT JOIN Fedeli AS FedeliOfferte ON "
                          "MesseOfferte.Offerente_id = FedeliOfferte.Id where MesseOfferte.Messa_id = Messe.Id and ")
           + condition + u')';
}

// One old offering is enough for the whole Mass to count, be it its own or a further one. The
// comparison is strict: a Mass asked on the limit day itself is not yet included.
QString daConsegnare(const QDate &oggi)
{
    const QString limit = day(MesseRegole::primoGiornoNonScaduto(oggi));
    return daCelebrare + QStringLiteral(" and (Messe.DataRichiesta < ") + limit + QStringLiteral(" or ")
           + anOffering(QStringLiteral("MesseOfferte.DataRichiesta < ") + limit) + u')';
}

// Shared by the list and its total, so both select the same Masses for the same search and day.
// The criteria add up: a celebrant's name and id given together must both match.
QString conditions(const Ricerca &r, const QDate &oggi)
{
    QStringList where;
    if (!r.intenzione.isEmpty())
        where << QStringLiteral("(Messe.Intenzione") + contains(r.intenzione) + QStringLiteral(" or ")
                     + anOffering(QStringLiteral("MesseOfferte.Intenzione") + contains(r.intenzione)) + u')';
    if (!r.offerente.isEmpty())
        where << u'(' + offerente + contains(r.offerente) + QStringLiteral(" or ")
                     + anOffering(QStringLiteral("COALESCE(FedeliOfferte.NominativoVisualizzato, MesseOfferte.Offerente)")
                                  + contains(r.offerente))
                     + u')';
    if (!r.celebrante.isEmpty())
        where << celebrante + contains(r.celebrante);
    // Tests whether an id was given, not its value, so an id of 0 would still filter.
    if (r.celebranteId)
        where << QStringLiteral("Messe.Celebrante_id = ") + QString::number(*r.celebranteId);
    range(where, r.data == Ricerca::Data::Prevista ? QStringLiteral("Messe.DataPrevista") : QStringLiteral("Messe.DataRichiesta"),
          r.dal, r.al);
    // daConsegnare already contains daCelebrare, so when both flags are set the narrower condition
    // alone is enough.
    if (r.soloDaConsegnare)
        where << daConsegnare(oggi);
    else if (r.soloDaCelebrare)
        where << daCelebrare;
    return whereOf(where);
}

// Every offering: the Mass's own (Offerta_Id 0) and the further ones of a
// collective Mass, with the offerer's name.
const QString offerte = QStringLiteral(
    "(select Messe.Id as Messa_Id, 0 as Offerta_Id, Messe.DataRichiesta, "
    "COALESCE(Fedeli.NominativoVisualizzato, Messe.Offerente) as Offerente, Messe.Intenzione, Messe.OffertaCentesimi "
    "from Messe LEFT JOIN Fedeli ON Messe.Offerente_id = Fedeli.Id "
    "UNION ALL select MesseOfferte.Messa_id, MesseOfferte.Id, MesseOfferte.DataRichiesta, "
    "COALESCE(Fedeli.NominativoVisualizzato, MesseOfferte.Offerente), MesseOfferte.Intenzione, "
    "MesseOfferte.OffertaCentesimi from MesseOfferte LEFT JOIN Fedeli ON MesseOfferte.Offerente_id = Fedeli.Id) AS Offerte");
// Built from offerte, which must stay defined above it: constants of one source file are
// initialised in the order they are written. Messe is joined again for what belongs to the whole
// Mass, such as its planned day and celebrant.
const QString offerteFrom = QStringLiteral(" FROM (") + offerte
                            + QStringLiteral(" INNER JOIN Messe ON Offerte.Messa_Id = Messe.Id) "
                                             "LEFT JOIN Clero ON Messe.Celebrante_id = Clero.Id");
// Cut by position from the date's text form, year first: "2026-12-05" gives "2026" here and "12"
// for the month.
const QString anno = QStringLiteral("substr(CAST(Offerte.DataRichiesta AS VARCHAR(20)), 1, 4)");
const QString mese = QStringLiteral("substr(CAST(Offerte.DataRichiesta AS VARCHAR(20)), 6, 2)");

// Filters each offering by its own day, so a collective Mass may have only some of its offerings
// in the range.
QString askedIn(const QDate &dal, const QDate &al)
{
    QStringList where;
    range(where, QStringLiteral("Offerte.DataRichiesta"), dal, al);
    return whereOf(where);
}

} // namespace

// DaCelebrare and DaConsegnare reuse the very conditions the search filters by, so a row's marks
// cannot disagree with the filters. The Id in the order settles Masses asked on the same day.
QString elencoSql(const Ricerca &ricerca, const QDate &oggi)
{
    return QStringLiteral("SELECT Messe.Id, Messe.DataRichiesta, ") + offerente
           + QStringLiteral(" AS Offerente, Messe.Intenzione, ") + totaleMessa
           + QStringLiteral(" AS OffertaCentesimi, Messe.DataPrevista, ") + celebrante
           + QStringLiteral(" AS Celebrante, Messe.Celebrata, Messe.DataCelebrazione, Messe.Collettiva, "
                            "Messe.DataConsegnaOrdinario, Messe.Note, CASE WHEN ")
           + daCelebrare + QStringLiteral(" THEN -1 ELSE 0 END AS DaCelebrare, CASE WHEN ") + daConsegnare(oggi)
           + QStringLiteral(" THEN -1 ELSE 0 END AS DaConsegnare") + messeFrom + conditions(ricerca, oggi)
           + QStringLiteral(" order by Messe.DataRichiesta desc, Messe.Id desc");
}

QString totaleSql(const Ricerca &ricerca, const QDate &oggi)
{
    // The outer COALESCE is for a search that finds nothing, where sum gives null.
    return QStringLiteral("SELECT count(*) AS Messe, COALESCE(sum(") + totaleMessa + QStringLiteral("), 0) AS TotaleCentesimi")
           + messeFrom + conditions(ricerca, oggi);
}

QString messaSql(qint64 id)
{
    return QStringLiteral("select * from Messe where Id = ") + QString::number(id);
}

QString offerteSql(qint64 id)
{
    return QStringLiteral("select * from MesseOfferte where Messa_id = ") + QString::number(id) + QStringLiteral(" order by Id");
}

QString tipologiaCalendario()
{
    return QStringLiteral("S. Messa");
}

QString calendarioSql(const QDate &dal, const QDate &al)
{
    // The not-null test matters when both ends are open: range then adds nothing, and Masses
    // without a planned day would be listed.
    QStringList where{QStringLiteral("Messe.DataPrevista is not null"), QStringLiteral("Messe.DataConsegnaOrdinario is null")};
    range(where, QStringLiteral("Messe.DataPrevista"), dal, al);
    // DataAvviso is the Mass's DataConsegnaOrdinario, null in every row listed:
    // a null of the date type on either engine, as the calendar's own column.
    return QStringLiteral("SELECT Messe.Id AS Messa_Id, Messe.DataPrevista AS Data, Messe.DataConsegnaOrdinario AS DataAvviso, '")
           + RaddoppiaApici(tipologiaCalendario()) + QStringLiteral("' AS TipologiaCalendario, ") + celebrante
           + QStringLiteral(" AS Clero, Messe.Celebrante_id AS Clero_Id, Messe.Intenzione AS Note, Messe.Celebrata AS "
                            "Conclusa, false AS Storico FROM Messe LEFT JOIN Clero ON Messe.Celebrante_id = Clero.Id")
           + whereOf(where) + QStringLiteral(" order by Messe.DataPrevista desc, Messe.Id desc");
}

// The order by Offerta_Id after Messa_Id puts the Mass's own offering, numbered 0, ahead of its
// further ones when they were asked at the same time.
QString registroSql(const QDate &dal, const QDate &al)
{
    return QStringLiteral("SELECT ") + anno + QStringLiteral(" AS Anno, ") + mese
           + QStringLiteral(" AS Mese, Offerte.Messa_Id, Offerte.Offerta_Id, Offerte.DataRichiesta, Offerte.Offerente, "
                            "Offerte.Intenzione, Offerte.OffertaCentesimi, Messe.Collettiva, Messe.DataPrevista, ")
           + celebrante + QStringLiteral(" AS Celebrante, Messe.Celebrata, Messe.DataCelebrazione, Messe.DataConsegnaOrdinario")
           + offerteFrom + askedIn(dal, al)
           + QStringLiteral(" order by Offerte.DataRichiesta, Offerte.Messa_Id, Offerte.Offerta_Id");
}

// The grouping repeats the expressions of Anno and Mese, while the order goes by column position.
// Both are texts of fixed width, so their order is that of time: "02" comes before "10".
QString registroTotaliMeseSql(const QDate &dal, const QDate &al)
{
    return QStringLiteral("SELECT ") + anno + QStringLiteral(" AS Anno, ") + mese
           + QStringLiteral(" AS Mese, count(*) AS Offerte, COALESCE(sum(Offerte.OffertaCentesimi), 0) AS TotaleCentesimi FROM ")
           + offerte + askedIn(dal, al) + QStringLiteral(" GROUP BY ") + anno + QStringLiteral(", ") + mese
           + QStringLiteral(" order by 1, 2");
}

QString registroTotaliAnnoSql(const QDate &dal, const QDate &al)
{
    return QStringLiteral("SELECT ") + anno
           + QStringLiteral(" AS Anno, count(*) AS Offerte, COALESCE(sum(Offerte.OffertaCentesimi), 0) AS TotaleCentesimi FROM ")
           + offerte + askedIn(dal, al) + QStringLiteral(" GROUP BY ") + anno + QStringLiteral(" order by 1");
}

QString settimanaSql(const QDate &primoGiorno)
{
    QStringList where{QStringLiteral("Messe.DataConsegnaOrdinario is null")};
    // Six days are added because range includes the last day: from 2 March 2026 it asks for >=
    // #3/2/2026# and < #3/9/2026#, seven days in all.
    range(where, QStringLiteral("Messe.DataPrevista"), primoGiorno, primoGiorno.addDays(6));
    return QStringLiteral("SELECT Messe.DataPrevista, ") + celebrante
           + QStringLiteral(" AS Celebrante, Offerte.Intenzione, Messe.Collettiva, Offerte.Messa_Id") + offerteFrom
           + whereOf(where) + QStringLiteral(" order by Messe.DataPrevista, Offerte.Messa_Id, Offerte.Offerta_Id");
}

QString daConsegnareSql(const QDate &oggi)
{
    // The condition looks at the Mass, not at the row's offering, so a recent offering is listed
    // too when another of the same Mass is old enough.
    return QStringLiteral("SELECT Offerte.Messa_Id, Offerte.Offerta_Id, Offerte.DataRichiesta, Offerte.Offerente, "
                          "Offerte.Intenzione, Offerte.OffertaCentesimi")
           + offerteFrom + QStringLiteral(" WHERE ") + daConsegnare(oggi)
           + QStringLiteral(" order by Offerte.DataRichiesta, Offerte.Messa_Id, Offerte.Offerta_Id");
}

} // namespace MesseSql
