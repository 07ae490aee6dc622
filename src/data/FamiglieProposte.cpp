/*
 * Proposes households for the persons who are in none yet, and creates those the user confirms.
 * proponiFamiglie() reads the persons, has gruppi() gather them by municipality and address key
 * and find a married couple in each house, and lets proposta() choose head, roles and order.
 * Groups refer to persons by their index in one vector, which must keep its order meanwhile.
 * Proposing writes nothing. creaFamiglie() checks the memberships afresh, since the archive may
 * have changed between the proposal and its confirmation.
 */
#include "FamiglieProposte.h"

#include "DateValue.h"
#include "Engine.h"
#include "FamiglieCivici.h"
#include "ItalianText.h"
#include "SqlError.h"
#include "Transaction.h"

#include <QHash>

#include <algorithm>

namespace FamiglieDati {

namespace {

// Fifteen years, in the seconds of a DateValue.
constexpr qint64 generation = qint64(15 * 365 + 4) * 86400;

// The componente part is copied into the proposal, where proposta() gives it its role; the other
// fields serve to group the persons and fill in the family's own data.
struct Persona
{
    ComponenteProposto componente;
    bool uomo = false;
    QString indirizzo, cap, telefono, nomeComune;
    qint64 comune = 0;    // today's municipality of residence, 0 for none or a ceased one
    qint64 residenza = 0; // the municipality of residence as recorded, which groups
};

struct Gruppo
{
    // Indexes into the vector of persons, as are the two of the couple, where -1 stands for no
    // couple.
    QVector<int> persone;
    std::pair<int, int> coppia{-1, -1}; // head, spouse
};

QString textOf(const Cursor &row, int column)
{
    return row.kind(column) == ValueKind::Null ? QString() : row.text(column).trimmed();
}

QVector<Persona> persone(Engine &connection)
{
    // The test for a ceased municipality is in the join, not in the where: a person living in one
    // is still read, with no municipality to propose, while ComuneResidenza_id keeps the recorded
    // one for the grouping.
    auto rows = connection.query(QStringLiteral(
        "SELECT Fedeli.Id, Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.DataNascita, Fedeli.Indirizzo, Fedeli.Cap, "
        "Fedeli.Telefono, Comuni.ID, Comuni.Comune, Fedeli.ComuneResidenza_id FROM Fedeli LEFT JOIN Comuni ON "
        "(Fedeli.ComuneResidenza_id = Comuni.ID "
        "and Comuni.Soppresso is null) where Fedeli.Annullato = false and Fedeli.Morte_DataOra is null "
        "and Fedeli.Indirizzo is not null and not exists (select FamiglieComponenti.Id from FamiglieComponenti "
        "where FamiglieComponenti.Fedele_id = Fedeli.Id) order by Fedeli.Id"));
    QVector<Persona> out;
    while (rows->next()) {
        Persona p;
        p.componente.fedele = rows->integer(0);
        p.componente.cognome = textOf(*rows, 1);
        p.componente.nome = textOf(*rows, 2);
        p.uomo = textOf(*rows, 3).compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
        // The view from utf8() lasts until the next row, so it is converted at once. A text that
        // is no date counts as a missing birth date.
        if (rows->kind(4) != ValueKind::Null)
            p.componente.nascita = DateValue::fromStorage(rows->utf8(4));
        p.indirizzo = textOf(*rows, 5);
        p.cap = textOf(*rows, 6);
        p.telefono = textOf(*rows, 7);
        p.comune = rows->kind(8) == ValueKind::Null ? 0 : rows->integer(8);
        p.nomeComune = textOf(*rows, 9);
        p.residenza = rows->kind(10) == ValueKind::Null ? 0 : rows->integer(10);
        out.append(std::move(p));
    }
    return out;
}

// Elder first; a missing birth date after every known one, then by key.
bool elder(const Persona &a, const Persona &b)
{
    // Ending on the key leaves no ties between different persons, which gives std::sort one
    // definite order.
    const auto &x = a.componente.nascita, &y = b.componente.nascita;
    if (x.has_value() != y.has_value())
        return x.has_value();
    if (x && *x != *y)
        return *x < *y;
    return a.componente.fedele < b.componente.fedele;
}

// Works in two passes: first each person goes into the group of their house, then the marriages
// are read to find the couple. The marriages need the finished groups, because both spouses must
// already have a place in the same one.
QVector<Gruppo> gruppi(Engine &connection, const QVector<Persona> &persons)
{
    QVector<Gruppo> groups;
    QHash<QString, int> byHouse;
    QHash<qint64, std::pair<int, int>> where; // person: group, index in persons
    QHash<QString, QString> keys;             // an address as written: its key
    for (int i = 0; i < persons.size(); ++i) {
        // Persons of one house often have the same address text, so its key is worked out once for
        // each spelling.
        auto known = keys.constFind(persons[i].indirizzo);
        if (known == keys.cend())
            known = keys.insert(persons[i].indirizzo, chiaveIndirizzo(persons[i].indirizzo));
        const QString &address = *known;
        if (address.startsWith(u'|'))
            continue; // no street
        // The recorded municipality is part of the house, so "via roma|5" in two municipalities
        // makes two groups. Persons with none recorded share the 0.
        const QString house = QString::number(persons[i].residenza) + u'#' + address;
        auto it = byHouse.find(house);
        if (it == byHouse.end()) {
            it = byHouse.insert(house, int(groups.size()));
            groups.append(Gruppo());
        }
        groups[*it].persone.append(i);
        where.insert(persons[i].componente.fedele, {*it, i});
    }
    auto marriages = connection.query(QStringLiteral("select Coniuge1_id, Coniuge2_id from FedeliMatrimoni"));
    while (marriages->next()) {
        if (marriages->kind(0) == ValueKind::Null || marriages->kind(1) == ValueKind::Null)
            continue;
        const auto one = where.constFind(marriages->integer(0)), two = where.constFind(marriages->integer(1));
        // Skips a marriage unless both spouses are among the persons read, live in the same house
        // and are two different persons.
        if (one == where.cend() || two == where.cend() || one->first != two->first || one->second == two->second)
            continue;
        // No group is added from here on, so the reference stays valid.
        Gruppo &g = groups[one->first];
        int head = one->second, spouse = two->second;
        // The husband becomes head; when the recorded sexes do not tell, the order of the marriage
        // record stands.
        if (persons[spouse].uomo && !persons[head].uomo)
            std::swap(head, spouse);
        // With several couples in one house, the one whose elder spouse is older wins: of couples
        // born 1940 and 1950, and 1935 and 1960, the second is kept. The other couple's members
        // are then placed by age like anyone else.
        const auto eldest = [&](std::pair<int, int> c) {
            return elder(persons[c.first], persons[c.second]) ? c.first : c.second;
        };
        if (g.coppia.first < 0 || elder(persons[eldest({head, spouse})], persons[eldest(g.coppia)]))
            g.coppia = {head, spouse};
    }
    return groups;
}

// Judges by age alone: with a head born in 1960, someone born in 1990 is Figlio, in 1930 Genitore,
// in 1970 Altro. A gap of exactly one generation already counts, and a missing birth date on
// either side gives Altro.
Ruolo ruoloVerso(const Persona &capo, const Persona &altro)
{
    const auto &h = capo.componente.nascita, &o = altro.componente.nascita;
    if (!h || !o)
        return Ruolo::Altro;
    if (*o - *h >= generation)
        return Ruolo::Figlio;
    if (*h - *o >= generation)
        return Ruolo::Genitore;
    return Ruolo::Altro;
}

PropostaFamiglia proposta(const QVector<Persona> &persons, const Gruppo &g, const QHash<int, QString> &ruoli)
{
    QVector<int> others = g.persone;
    std::sort(others.begin(), others.end(), [&](int a, int b) { return elder(persons[a], persons[b]); });
    // Without a couple the eldest is head. A group is created together with its first person, so
    // the list is never empty here.
    const int head = g.coppia.first >= 0 ? g.coppia.first : others.first();
    const Persona &capo = persons[head];
    PropostaFamiglia f;
    f.nominativo = QStringLiteral("Famiglia ") + capo.componente.cognome;
    const IndirizzoDiviso address = divisoIndirizzo(capo.indirizzo);
    f.indirizzo = address.via;
    f.civico = address.civico;
    f.comune = capo.comune;
    f.nomeComune = capo.nomeComune;
    // The order of the calls is the order of the members. The first postcode and telephone found
    // are kept, so the head's own are preferred and the others fill the gaps.
    const auto add = [&](int person, Ruolo ruolo) {
        ComponenteProposto c = persons[person].componente;
        c.ruolo = ruolo;
        c.descrizioneRuolo = ruoli.value(int(ruolo));
        f.componenti.append(c);
        if (f.cap.isEmpty())
            f.cap = persons[person].cap;
        if (f.telefono.isEmpty())
            f.telefono = persons[person].telefono;
    };
    add(head, Ruolo::Capofamiglia);
    if (g.coppia.first >= 0)
        add(g.coppia.second, Ruolo::Coniuge);
    // Without a couple, coppia.second is -1 and equals no index, so this excludes the head alone.
    for (int person : others)
        if (person != head && person != g.coppia.second)
            add(person, ruoloVerso(capo, persons[person]));
    return f;
}

QHash<int, QString> ruoli(Engine &connection)
{
    QHash<int, QString> out;
    auto rows = connection.query(QStringLiteral("select Id, Descrizione from RuoliFamiglia"));
    while (rows->next())
        out.insert(int(rows->integer(0)), textOf(*rows, 1));
    return out;
}

} // namespace

QVector<PropostaFamiglia> proponiFamiglie(Engine &connection)
{
    const QVector<Persona> persons = persone(connection);
    const QHash<int, QString> roles = ruoli(connection);
    // The sort keys are worked out once for each family and not at each comparison.
    struct Ordered
    {
        QCollatorSortKey comune, via;
        QString civico;
        PropostaFamiglia proposta;
    };
    std::vector<Ordered> ordered;
    for (const Gruppo &g : gruppi(connection, persons)) {
        PropostaFamiglia f = proposta(persons, g, roles);
        // The values in braces are evaluated from left to right, so the three keys are taken from
        // f before it is moved away; the move must stay last.
        ordered.push_back(
            {ItalianText::sortKey(f.nomeComune), ItalianText::sortKey(f.indirizzo), ordineCivico(f.civico), std::move(f)});
    }
    // Stable, so families equal in all three keys stay in the order of their groups, which follows
    // the lowest person key in each.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered &a, const Ordered &b) {
        if (const int c = a.comune.compare(b.comune))
            return c < 0;
        if (const int c = a.via.compare(b.via))
            return c < 0;
        return a.civico < b.civico;
    });
    QVector<PropostaFamiglia> out;
    out.reserve(qsizetype(ordered.size()));
    for (Ordered &o : ordered)
        out.append(std::move(o.proposta));
    return out;
}

// All or nothing: a person already placed stops the whole batch by an exception before the commit.
// The keys returned are in the order of the confirmed families.
QVector<qint64> creaFamiglie(Engine &connection, const QVector<PropostaFamiglia> &confermate)
{
    QVector<qint64> keys;
    Transaction together(connection);
    // Who is in a family already, read once the archive is held for writing.
    QHash<qint64, QString> placed;
    auto rows = connection.query(QStringLiteral("select FamiglieComponenti.Fedele_id, Famiglie.Nominativo from "
                                                "FamiglieComponenti LEFT JOIN Famiglie ON FamiglieComponenti.Famiglia_id = "
                                                "Famiglie.Id"));
    while (rows->next())
        placed.insert(rows->integer(0), textOf(*rows, 1));
    // The cursor is released before the inserts into the tables it read.
    rows.reset();
    for (const PropostaFamiglia &f : confermate) {
        for (const ComponenteProposto &c : f.componenti) {
            const auto already = placed.constFind(c.fedele);
            if (already != placed.cend())
                throw SqlError(QStringLiteral("%1 %2 è già in una famiglia (%3): non è stata creata nessuna famiglia.")
                                   .arg(c.cognome, c.nome, *already));
            // Persons of this batch are added as well, so someone confirmed in two families is
            // caught like someone already stored.
            placed.insert(c.fedele, f.nominativo);
        }
        // OrdineCivico is written together with the number it comes from, so
        // aggiornaOrdineCivico() finds nothing to correct here. An unknown municipality is stored
        // as Null, not as 0.
        connection.execute(QStringLiteral("insert into Famiglie (Nominativo, Indirizzo, NumeroCivico, OrdineCivico, Cap, "
                                          "Comune_id, Telefono, Annullato) values (?, ?, ?, ?, ?, ?, ?, false)"),
                           {f.nominativo, f.indirizzo, f.civico, ordineCivico(f.civico), f.cap,
                            f.comune > 0 ? QVariant(f.comune) : QVariant(), f.telefono});
        // Read before the members are inserted, since another insert on this connection may change
        // the value.
        const qint64 family = connection.lastInsertId();
        keys.append(family);
        // Without members the statement below would end at "values" and not be valid; the family
        // itself stays created.
        if (f.componenti.isEmpty())
            continue;
        // The members in one statement.
        QStringList marks;
        QVariantList values;
        for (const ComponenteProposto &c : f.componenti) {
            marks << QStringLiteral("(?, ?, ?, ?)");
            // The mark is appended before its size is read, so Ordine counts from 1, the head of a
            // proposal first. Three members make three groups of marks and twelve values, in the
            // same order as the columns.
            values << family << c.fedele << int(c.ruolo) << int(marks.size());
        }
        connection.execute(QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) values ")
                               + marks.join(QStringLiteral(", ")),
                           values);
    }
    together.commit();
    return keys;
}

} // namespace FamiglieDati
