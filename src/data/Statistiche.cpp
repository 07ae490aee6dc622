/*
 * Counts the acts in an archive's registers year by year and turns the result into titles, notes
 * and a person filter. conta() puts the range in order and within limits, then a Contatore runs
 * its queries through the Engine and files rows into one Risultato, either under a year or among
 * the rows left out. Persons are gathered with repeats and sorted out later by tidy(), so the
 * totals have to come after the counting. The age functions need no archive, and the text
 * functions at the end read only a finished Risultato or a list of keys.
 */
#include "Statistiche.h"

#include "DateValue.h"
#include "Engine.h"
#include "SqlError.h"

#include <QStringList>

#include <algorithm>

namespace Statistiche {

namespace {

// The lowest and highest year counted: four digits, and room for the year after.
constexpr int primoAnno = 1000;
constexpr int ultimoAnno = 9998;

// Where an act of Fedeli is written: its date and its register columns.
struct Registro
{
    Atto atto;
    // Column names are joined into the SQL text, since a query parameter can stand only for a
    // value.
    const char *data;
    const char *volume;
    const char *numero;
};

// Marriages are absent because they sit in a table of their own: countMarriages() holds their
// Registro.
constexpr Registro registriFedeli[] = {
    {Atto::Battesimo, "Batt_DataBattesimo", "Batt_Vol", "Batt_Num"},
    {Atto::PrimaComunione, "Comun_Data", "Comun_Vol", "Comun_Num"},
    {Atto::Cresima, "Cresima_Data", "Cresima_Vol", "Cresima_Num"},
    {Atto::Morte, "Morte_DataOra", "Morte_Vol", "Morte_Num"},
};

// Null and unreadable values both give an invalid QDate, so callers test isValid() once for either
// case. The time of day is dropped.
QDate dateOf(const Cursor &rows, int column)
{
    if (rows.kind(column) == ValueKind::Null)
        return {};
    const std::optional<qint64> value = DateValue::fromStorage(rows.utf8(column));
    return value ? DateValue::toDateTime(*value).date() : QDate();
}

// The counterpart in C++ of the register test in undated(): a volume of blanks alone is not data
// in either.
bool filled(const Cursor &rows, int column)
{
    return rows.kind(column) != ValueKind::Null && !rows.text(column).trimmed().isEmpty();
}

// The dates of the range as the dialect writes them: from the first day of
// 'da' to the first day after 'a'.
QString range(const QString &column, int da, int a)
{
    // The open upper end keeps acts of 31 December that carry a time of day. For 2020 to 2021 the
    // condition runs from #1/1/2020# up to, but without, #1/1/2022#.
    return QStringLiteral("%1 >= #1/1/%2# and %1 < #1/1/%3#").arg(column).arg(da).arg(a + 1);
}

// Register data given, the date not: the SQL condition.
QString undated(const Registro &r, const QString &table)
{
    const QString c = table + u'.';
    // A null volume or number makes its comparison null, which does not satisfy the condition, so
    // one filled column is enough and two nulls leave the row out.
    return QStringLiteral("%1%2 is null and (trim(%1%3) <> '' or trim(%1%4) <> '')")
        .arg(c, QLatin1String(r.data), QLatin1String(r.volume), QLatin1String(r.numero));
}

// Persons are appended as they come, unsorted and perhaps repeated; the list meets the promise of
// Conteggio only after tidy().
void add(Conteggio &count, std::initializer_list<qint64> persons, int acts = 1)
{
    count.numero += acts;
    for (qint64 id : persons)
        count.fedeli.append(id);
}

// Sorting comes first because std::unique drops only neighbouring equals. The number stays as it
// is, since it counts acts: someone married twice in a year gives two marriages and one key.
void tidy(Conteggio &count)
{
    std::sort(count.fedeli.begin(), count.fedeli.end());
    count.fedeli.erase(std::unique(count.fedeli.begin(), count.fedeli.end()), count.fedeli.end());
}

// The number is that of the rows read, taken before repeated keys are dropped, so it can exceed
// the size of the list.
Conteggio ids(Engine &engine, const QString &sql)
{
    Conteggio count;
    auto rows = engine.query(sql);
    while (rows->next())
        add(count, {rows->integer(0)});
    tidy(count);
    return count;
}

class Contatore
{
public:
    Contatore(Engine &engine, int da, int a) : m_engine(engine)
    {
        m_r.da = da;
        m_r.a = a;
        // Years without acts get their row too, and the rows stay in ascending order without gaps:
        // year() relies on this to find a row by subtraction.
        for (int year = da; year <= a; ++year)
            m_r.anni.append(Anno{year, {}});
    }

    Risultato run()
    {
        // totals() must be last, as it tidies and sums what the others have filed. The counting
        // steps do not depend on each other.
        for (const Registro &r : registriFedeli)
            countFaithfulActs(r);
        countMarriages();
        countPeople();
        totals();
        // The result is moved out of the member, so a Contatore is good for one run.
        return std::move(m_r);
    }

private:
    // With a range from 2018, a date in 2020 gives index 2. There is no check here: the date must
    // already be known to lie in the range.
    Anno &year(const QDate &date) { return m_r.anni[date.year() - m_r.da]; }
    Conteggio &cell(Anno &row, Colonna c) { return row.celle[size_t(c)]; }
    Esclusi &leftOut(Atto atto) { return m_r.esclusi[size_t(atto)]; }

    void countFaithfulActs(const Registro &r)
    {
        const QString data = QLatin1String(r.data);
        // The loop reads by position: 0 the key, 1 the birth, 2 the act's date, 3 and 4 its
        // register columns.
        auto rows = m_engine.query(QStringLiteral("select Id, DataNascita, %1, %2, %3 from Fedeli where Annullato = false and %4")
                                       .arg(data, QLatin1String(r.volume), QLatin1String(r.numero), range(data, m_r.da, m_r.a)));
        while (rows->next()) {
            const qint64 id = rows->integer(0);
            const QDate date = dateOf(*rows, 2);
            // The query has already limited the range, but a date that cannot be read, or reads as
            // another year, would index outside the rows in year().
            if (!date.isValid() || date.year() < m_r.da || date.year() > m_r.a)
                continue;
            // Tested before the age, so a baptism without register data never reaches
            // battesimiSenzaEta.
            if (!filled(*rows, 3) && !filled(*rows, 4)) {
                add(leftOut(r.atto).senzaRegistro, {id});
                continue;
            }
            Anno &row = year(date);
            add(cell(row, colonnaDi(r.atto)), {id});
            if (r.atto == Atto::Battesimo)
                countAge(row, id, etaAlBattesimo(dateOf(*rows, 1), date));
        }
        // The deaths without a date are told apart with the persons alive, in
        // the one reading of those without a date of death.
        if (r.atto != Atto::Morte)
            leftOut(r.atto).senzaData = ids(m_engine, QStringLiteral("select Id from Fedeli where Annullato = false and ")
                                                          + undated(r, QStringLiteral("Fedeli")));
    }

    // The baptism is already in its total column. Each one goes to exactly one place here, so over
    // the range the three age columns and battesimiSenzaEta add up to Battesimi.
    void countAge(Anno &row, qint64 id, Eta eta)
    {
        switch (eta) {
        case Eta::MenoDiUnAnno: add(cell(row, Colonna::BattesimiMenoDiUnAnno), {id}); break;
        case Eta::DaUnoASette: add(cell(row, Colonna::BattesimiDaUnoASette), {id}); break;
        case Eta::SetteEOltre: add(cell(row, Colonna::BattesimiSetteEOltre), {id}); break;
        case Eta::NonNota: add(m_r.battesimiSenzaEta, {id}); break;
        }
    }

    // A marriage with its spouses as the archive holds them: a spouse missing
    // or cancelled gives no person, and with neither the marriage is left out.
    void countMarriages()
    {
        static constexpr Registro matrimonio = {Atto::Matrimonio, "Matr_Data", "Matr_Vol", "Matr_Num"};
        // The cancelled test belongs to the joins: moved to the where clause, it would drop a
        // marriage with just one cancelled spouse. The text ends in "and " for the condition each
        // query adds.
        const QString head = QStringLiteral(
            "select FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, C1.Id, C2.Id "
            "from (FedeliMatrimoni left join Fedeli as C1 on (FedeliMatrimoni.Coniuge1_id = C1.Id and C1.Annullato = false)) "
            "left join Fedeli as C2 on (FedeliMatrimoni.Coniuge2_id = C2.Id and C2.Annullato = false) "
            "where (C1.Id is not null or C2.Id is not null) and ");
        auto rows = m_engine.query(head + range(QStringLiteral("FedeliMatrimoni.Matr_Data"), m_r.da, m_r.a));
        while (rows->next()) {
            const QDate date = dateOf(*rows, 0);
            if (!date.isValid() || date.year() < m_r.da || date.year() > m_r.a)
                continue;
            Conteggio &into = filled(*rows, 1) || filled(*rows, 2) ? cell(year(date), Colonna::Matrimoni)
                                                                   : leftOut(Atto::Matrimonio).senzaRegistro;
            addSpouses(into, *rows, 3);
        }
        rows = m_engine.query(head + undated(matrimonio, QStringLiteral("FedeliMatrimoni")));
        while (rows->next())
            addSpouses(leftOut(Atto::Matrimonio).senzaData, *rows, 3);
    }

    static void addSpouses(Conteggio &into, const Cursor &rows, int first)
    {
        // One marriage whatever the spouses found: with both present the number grows by 1 and the
        // list by 2.
        into.numero += 1;
        for (int c = first; c < first + 2; ++c)
            if (rows.kind(c) != ValueKind::Null)
                into.fedeli.append(rows.integer(c));
    }

    // Without a date of death: alive, or, with the death's register data, a
    // death without a date.
    void countPeople()
    {
        auto rows = m_engine.query(
            QStringLiteral("select Id, Morte_Vol, Morte_Num from Fedeli where Annullato = false and Morte_DataOra is null"));
        // A reference into the result, so these deaths are tidied by totals() with the other rows
        // left out; the persons alive are not covered there and are tidied below.
        Conteggio &undatedDeaths = leftOut(Atto::Morte).senzaData;
        while (rows->next())
            add(filled(*rows, 1) || filled(*rows, 2) ? undatedDeaths : m_r.persone, {rows->integer(0)});
        tidy(m_r.persone);
        m_r.famiglie = families();
    }

    // The families, when the archive has their tables: their number, and their
    // members who are not cancelled.
    std::optional<Conteggio> families()
    {
        Conteggio count;
        try {
            auto rows = m_engine.query(QStringLiteral("select count(*) from Famiglie where Annullato = false"));
            if (rows->next())
                count.numero = int(rows->integer(0));
        } catch (const SqlError &) {
            // No value at all, which callers can tell from an archive holding zero families.
            return std::nullopt;
        }
        // Only the persons are taken from ids(), as its number counts memberships, not families.
        // Someone in two families is listed once.
        count.fedeli = ids(m_engine, QStringLiteral("select Fedeli.Id from (FamiglieComponenti inner join Famiglie on "
                                                    "FamiglieComponenti.Famiglia_id = Famiglie.Id) inner join Fedeli on "
                                                    "FamiglieComponenti.Fedele_id = Fedeli.Id where Famiglie.Annullato = "
                                                    "false and Fedeli.Annullato = false"))
                           .fedeli;
        return count;
    }

    void totals()
    {
        m_r.totale.anno = 0;
        for (Anno &row : m_r.anni) {
            for (int c = 0; c < colonne; ++c) {
                tidy(row.celle[c]);
                Conteggio &total = m_r.totale.celle[c];
                total.numero += row.celle[c].numero;
                total.fedeli += row.celle[c].fedeli;
            }
        }
        // Tidied again after joining the years: a person married in 2019 and again in 2021 would
        // otherwise appear twice in the total's list, while both marriages stay in its number.
        for (Conteggio &total : m_r.totale.celle)
            tidy(total);
        for (Esclusi &e : m_r.esclusi) {
            tidy(e.senzaData);
            tidy(e.senzaRegistro);
        }
        tidy(m_r.battesimiSenzaEta);
    }

    Engine &m_engine;
    Risultato m_r;
};

} // namespace

// Born 10 June 2015, on 9 June 2020: 2020 - 2015 is 5, and (6, 9) comes before (6, 10), so 4. Both
// dates must be valid, which etaAlBattesimo() checks beforehand.
int anniCompiuti(const QDate &nascita, const QDate &giorno)
{
    int years = giorno.year() - nascita.year();
    // The birthday not reached yet this year. Comparing month and day as they
    // stand, 29 February is reached on 1 March of a year without it.
    if (std::pair(giorno.month(), giorno.day()) < std::pair(nascita.month(), nascita.day()))
        --years;
    return years;
}

Eta etaAlBattesimo(const QDate &nascita, const QDate &battesimo)
{
    // A baptism on the day of birth passes and counts as under one year.
    if (!nascita.isValid() || !battesimo.isValid() || nascita > battesimo)
        return Eta::NonNota;
    const int years = anniCompiuti(nascita, battesimo);
    if (years < 1)
        return Eta::MenoDiUnAnno;
    // Born 1 May 2010: baptised on 30 April 2017 gives 6 years and DaUnoASette, a day later 7 and
    // SetteEOltre.
    return years < 7 ? Eta::DaUnoASette : Eta::SetteEOltre;
}

QString titolo(Colonna colonna)
{
    switch (colonna) {
    case Colonna::Battesimi: return QStringLiteral("Battesimi");
    case Colonna::BattesimiMenoDiUnAnno: return QStringLiteral("Battesimi sotto 1 anno");
    case Colonna::BattesimiDaUnoASette: return QStringLiteral("Battesimi da 1 a 7 anni");
    case Colonna::BattesimiSetteEOltre: return QStringLiteral("Battesimi oltre 7 anni");
    case Colonna::PrimeComunioni: return QStringLiteral("Prime comunioni");
    case Colonna::Cresime: return QStringLiteral("Cresime");
    case Colonna::Matrimoni: return QStringLiteral("Matrimoni");
    case Colonna::Defunti: return QStringLiteral("Defunti");
    }
    return QString();
}

QString nomePlurale(Atto atto)
{
    switch (atto) {
    case Atto::Battesimo: return QStringLiteral("battesimi");
    case Atto::PrimaComunione: return QStringLiteral("prime comunioni");
    case Atto::Cresima: return QStringLiteral("cresime");
    case Atto::Matrimonio: return QStringLiteral("matrimoni");
    case Atto::Morte: return QStringLiteral("defunti");
    }
    return QString();
}

Colonna colonnaDi(Atto atto)
{
    switch (atto) {
    case Atto::Battesimo: return Colonna::Battesimi;
    case Atto::PrimaComunione: return Colonna::PrimeComunioni;
    case Atto::Cresima: return Colonna::Cresime;
    case Atto::Matrimonio: return Colonna::Matrimoni;
    case Atto::Morte: return Colonna::Defunti;
    }
    return Colonna::Battesimi;
}

Risultato conta(Engine &engine, int da, int a)
{
    if (da > a)
        std::swap(da, a);
    // Swapping first and limiting afterwards keeps 'da' no greater than 'a': 2021 and 900 become
    // 1000 to 2021. A range wholly outside shrinks to one year, 10000 to 12000 giving just 9998.
    // The result carries these adjusted years.
    da = std::clamp(da, primoAnno, ultimoAnno);
    a = std::clamp(a, primoAnno, ultimoAnno);
    return Contatore(engine, da, a).run();
}

QVector<Nota> esclusi(const Risultato &risultato)
{
    QVector<Nota> notes;
    for (int i = 0; i < atti; ++i) {
        // The cast needs the values of Atto to run from 0 without gaps and 'atti' to match their
        // count; their order is that of the notes.
        const Atto atto = Atto(i);
        const Esclusi &e = risultato.escluso(atto);
        // "non contate" for the first communions and the confirmations.
        const bool feminine = atto == Atto::PrimaComunione || atto == Atto::Cresima;
        const QString notCounted = feminine ? QStringLiteral("non contate") : QStringLiteral("non contati");
        if (e.senzaData.numero > 0)
            notes.append({QStringLiteral("%1 senza data %2").arg(nomePlurale(atto), notCounted), e.senzaData});
        if (e.senzaRegistro.numero > 0)
            notes.append({QStringLiteral("%1 senza dati di registro %2").arg(nomePlurale(atto), notCounted), e.senzaRegistro});
    }
    if (risultato.battesimiSenzaEta.numero > 0)
        notes.append({QStringLiteral("battesimi senza data di nascita valida: contati nel totale, in nessuna età"),
                      risultato.battesimiSenzaEta});
    return notes;
}

// Lines follow the order of esclusi(), so a line and the Nota at the same index speak of the same
// rows.
QStringList note(const Risultato &risultato)
{
    QStringList lines;
    for (const Nota &n : esclusi(risultato))
        lines << QString::number(n.conteggio.numero) + u' ' + n.testo;
    return lines;
}

QString filtroFedeli(const QVector<qint64> &fedeli)
{
    // Joining no terms would give an empty text, which states no condition. This one matches
    // nobody as long as no person has key 0.
    if (fedeli.isEmpty())
        return QStringLiteral("Id = 0");
    QStringList terms;
    terms.reserve(fedeli.size());
    for (qint64 id : fedeli)
        terms << QStringLiteral("Id = ") + QString::number(id);
    return terms.join(QStringLiteral(" or "));
}

} // namespace Statistiche
