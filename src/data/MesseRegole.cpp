/*
 * Applies the register's rules to a Messa held in memory and loads one from the archive. The age
 * rules build on each other: the oldest known request date is compared with a limit worked out
 * from the caller's day. Only leggi touches the database; the other functions work on their
 * arguments alone, so they serve equally for a Mass not yet stored.
 */
#include "MesseRegole.h"

#include "DateValue.h"
#include "Engine.h"
#include "SqlError.h"

#include <algorithm>

namespace MesseRegole {

// The extra day lets callers use a strict "before". For a Mass asked on 29/02/2024, the limit on
// 28/02/2025 is 29/02/2024, so it is not yet a year old; on 01/03/2025 the limit is 02/03/2024,
// and it is.
QDate primoGiornoNonScaduto(const QDate &oggi)
{
    // addYears takes a 29 February to the 28th of a common year.
    return oggi.addYears(-1).addDays(1);
}

bool unAnnoFa(const QDate &richiesta, const QDate &oggi)
{
    // An invalid QDate sorts before every valid one, so without the isValid test an unknown date
    // would count as expired.
    return richiesta.isValid() && richiesta < primoGiornoNonScaduto(oggi);
}

QDate primaRichiesta(const Messa &messa)
{
    QDate first;
    for (const Offerta &o : messa.offerte) {
        // Unknown dates are skipped for the same reason: one of them would otherwise win as the
        // earliest.
        if (o.richiesta.isValid() && (!first.isValid() || o.richiesta < first))
            first = o.richiesta;
    }
    return first;
}

bool daConsegnare(const Messa &messa, const QDate &oggi)
{
    // A Mass with no known request date is never due, since primaRichiesta then gives an invalid
    // date.
    return !messa.celebrata && !messa.consegnaOrdinario.isValid() && unAnnoFa(primaRichiesta(messa), oggi);
}

qint64 totaleCentesimi(const Messa &messa)
{
    qint64 sum = 0;
    for (const Offerta &o : messa.offerte)
        sum += o.centesimi.value_or(0);
    return sum;
}

namespace {

// Names the offerer in a message, or gives the position counted from 1 when the name is blank.
QString chi(const Offerta &o, qsizetype index)
{
    const QString name = o.offerente.trimmed();
    return name.isEmpty() ? QStringLiteral("dell'offerente n. %1").arg(index + 1) : QStringLiteral("di ") + name;
}

} // namespace

// Reports the first broken rule only, so the order of the tests decides which message the user
// sees.
QString errore(const Messa &messa)
{
    if (!messa.collettiva && messa.offerte.size() > 1)
        return QStringLiteral("Una Messa non collettiva si celebra per una sola offerta: ha invece %1 offerte. Segnarla come "
                              "Messa collettiva, con il consenso di ogni offerente, o registrare una Messa per ogni offerta.")
            .arg(messa.offerte.size());
    // The collective mark alone asks for consent, even with a single offering.
    if (messa.collettiva) {
        for (qsizetype i = 0; i < messa.offerte.size(); ++i) {
            if (!messa.offerte[i].consenso)
                return QStringLiteral("Manca il consenso %1 alla Messa collettiva: ogni offerente deve acconsentire "
                                      "esplicitamente che la sua intenzione sia unita ad altre in una sola Messa.")
                    .arg(chi(messa.offerte[i], i));
        }
    }
    if (messa.celebrata && messa.consegnaOrdinario.isValid())
        return QStringLiteral("Una Messa consegnata all'Ordinario non è celebrata dalla parrocchia: togliere la data di "
                              "consegna o il segno di Messa celebrata.");
    if (messa.celebrata && !messa.celebrazione.isValid())
        return QStringLiteral("Manca la data di celebrazione della Messa.");
    return QString();
}

namespace {

QDate dateOf(const Cursor &row, int column)
{
    // NULL and a value that fromStorage cannot read both become an invalid date, which the rules
    // treat as not known.
    if (row.kind(column) == ValueKind::Null)
        return QDate();
    const auto value = DateValue::fromStorage(row.utf8(column));
    return value ? DateValue::toDateTime(*value).date() : QDate();
}

// Relies on columns 0 to 4 being date, offerer, intention, cents and consent; both SELECTs in
// leggi must keep that order.
Offerta offertaOf(const Cursor &row)
{
    Offerta o{dateOf(row, 0), row.text(1), row.text(2), std::nullopt, row.integer(4) != 0};
    // A NULL amount stays empty, so that "no amount" remains distinct from an offering of zero.
    if (row.kind(3) != ValueKind::Null)
        o.centesimi = row.integer(3);
    return o;
}

} // namespace

Messa leggi(Engine &connection, qint64 id)
{
    Messa messa;
    auto mass =
        connection.query(QStringLiteral("SELECT Messe.DataRichiesta, Messe.Offerente, Messe.Intenzione, Messe.OffertaCentesimi, "
                                        "Messe.Consenso, Messe.Collettiva, Messe.Celebrata, Messe.DataCelebrazione, "
                                        "Messe.DataConsegnaOrdinario FROM Messe where Messe.Id = ")
                         + QString::number(id));
    if (!mass->next())
        throw SqlError(QStringLiteral("La Messa n. %1 non è più nell'archivio: forse un altro computer l'ha eliminata.").arg(id));
    messa.offerte << offertaOf(*mass);
    // Compared with zero because a yes is stored as -1, not 1.
    messa.collettiva = mass->integer(5) != 0;
    messa.celebrata = mass->integer(6) != 0;
    messa.celebrazione = dateOf(*mass, 7);
    messa.consegnaOrdinario = dateOf(*mass, 8);
    // Releases the first cursor before the second query starts; everything needed from the row has
    // been copied by now.
    mass.reset();
    auto further = connection.query(
        QStringLiteral("SELECT DataRichiesta, Offerente, Intenzione, OffertaCentesimi, Consenso FROM MesseOfferte "
                       "where Messa_id = ")
        + QString::number(id) + QStringLiteral(" order by Id"));
    // Appended after the Mass's own offering and ordered by Id, so the positions quoted by errore
    // stay the same from one reading to the next.
    while (further->next())
        messa.offerte << offertaOf(*further);
    return messa;
}

} // namespace MesseRegole
