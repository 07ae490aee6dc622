/*
 * Carries the catechism groups of one pastoral year into the next in two separate calls.
 * proponiNuovoAnno reads the paths, the old year's groups and the enrolments already in the new
 * year, and builds a proposal where a group or child that can't be carried becomes a warning.
 * scriviNuovoAnno takes that proposal back later, so it reads the new year's enrolments again
 * inside its transaction and refuses the whole write when they no longer fit. The two share
 * nothing but the database and the proposal, where a gruppoEsistente above 0 tells the writer to
 * fill that group rather than create one.
 */
#include "CatechesiNuovoAnno.h"

#include "CatechesiDati.h"
#include "Engine.h"
#include "SqlError.h"
#include "Transaction.h"

#include <QHash>

#include <algorithm>

namespace CatechesiNuovoAnno {

namespace {

struct Percorso
{
    qint64 id = 0;
    QString descrizione;
    // Empty when the column is NULL; such a path has no place in the sequence, so it neither leads
    // to a next path nor is chosen as one.
    std::optional<qint64> ordine;
    QString sacramento;
};

// The sorting by Ordine, then Id, matters to successivo(): between paths of equal Ordine it keeps
// the first it meets, the one with the lowest Id.
QVector<Percorso> percorsi(Engine &c)
{
    QVector<Percorso> out;
    auto rows = c.query(QStringLiteral("select Id, Descrizione, Ordine, Sacramento from CatechesiPercorsi order by Ordine, Id"));
    while (rows->next()) {
        Percorso p{rows->integer(0), rows->text(1), std::nullopt, rows->text(3).trimmed()};
        if (rows->kind(2) != ValueKind::Null)
            p.ordine = rows->integer(2);
        out << p;
    }
    return out;
}

// The next path of the same sacrament: the least Ordine above this one's.
const Percorso *successivo(const QVector<Percorso> &all, const Percorso &from)
{
    if (!from.ordine)
        return nullptr;
    const Percorso *best = nullptr;
    for (const Percorso &p : all) {
        // With Ordine 1, 2 and 4 in one sacrament, a path at 2 leads to 4: gaps don't matter. A
        // path of equal Ordine is not a next one.
        if (!p.ordine || *p.ordine <= *from.ordine || p.sacramento.compare(from.sacramento, Qt::CaseInsensitive) != 0)
            continue;
        if (!best || *p.ordine < *best->ordine)
            best = &p;
    }
    // Points into 'all', so the caller must keep that vector alive and unchanged while it uses the
    // result. Null when no path follows.
    return best;
}

struct Iscrizione
{
    qint64 gruppo = 0;
    QString nomeGruppo;
};

// Who is enrolled in the year, and in which group (the first by key).
QHash<qint64, Iscrizione> iscrittiNellAnno(Engine &c, const QString &anno)
{
    QHash<qint64, Iscrizione> out;
    // Highest key first, because insert() replaces the value already held for a person: with
    // enrolments 9 and 4 the row of 4 comes last and stays.
    auto rows = c.query(QStringLiteral("SELECT CatechesiIscritti.Fedele_id, CatechesiGruppi.Id, CatechesiGruppi.Nome FROM "
                                       "CatechesiIscritti INNER JOIN CatechesiGruppi ON CatechesiIscritti.Gruppo_id = "
                                       "CatechesiGruppi.Id where CatechesiGruppi.AnnoPastorale = ? order by "
                                       "CatechesiIscritti.Id desc"),
                        {anno});
    while (rows->next())
        out.insert(rows->integer(0), {rows->integer(1), rows->text(2)});
    return out;
}

qint64 gruppoEsistente(Engine &c, const QString &anno, const QString &nome, qint64 percorso)
{
    auto rows = c.query(QStringLiteral("select Id from CatechesiGruppi where AnnoPastorale = ? and Nome = ? and Percorso_id = ? "
                                       "order by Id"),
                        {anno, nome, percorso});
    return rows->next() ? rows->integer(0) : 0;
}

QString sacramentoDetto(const QString &sacramento)
{
    if (sacramento.compare(QString::fromUtf16(CatechesiDati::sacramentoComunione), Qt::CaseInsensitive) == 0)
        return QStringLiteral("della Comunione");
    if (sacramento.compare(QString::fromUtf16(CatechesiDati::sacramentoCresima), Qt::CaseInsensitive) == 0)
        return QStringLiteral("della Cresima");
    return sacramento.isEmpty() ? QStringLiteral("del cammino") : QStringLiteral("di ") + sacramento;
}

// Sorts the children of the origin group three ways: already enrolled in the new year, cancelled
// record, or carried into g.iscritti. Needs gruppoOrigine, gruppoEsistente and nome of g filled
// beforehand. The warnings go out through avvisi, which the caller binds to the proposal's own
// list.
void aggiungiIscritti(Engine &c, GruppoProposto &g, const PropostaNuovoAnno &p, const QHash<qint64, Iscrizione> &nuovi,
                      QStringList &avvisi)
{
    auto rows = c.query(QStringLiteral("SELECT CatechesiIscritti.Fedele_id, Fedeli.Cognome, Fedeli.Nome, Fedeli.Annullato FROM "
                                       "CatechesiIscritti INNER JOIN Fedeli ON CatechesiIscritti.Fedele_id = Fedeli.Id where "
                                       "CatechesiIscritti.Gruppo_id = ? order by Fedeli.Cognome, Fedeli.Nome, Fedeli.Id"),
                        {g.gruppoOrigine});
    while (rows->next()) {
        const IscrittoProposto child{rows->integer(0), rows->text(1), rows->text(2)};
        const QString who = CatechesiDati::nominativo(child.cognome, child.nome);
        const auto already = nuovi.constFind(child.fedele);
        // A child already in the very group this one would fill gets no warning, so a repeated run
        // stays quiet about it. When gruppoEsistente is 0 the group is yet to be made, so an
        // enrolment found here is in another one.
        if (already != nuovi.constEnd()) {
            // Left where an earlier run of "Nuovo anno" put them.
            if (g.gruppoEsistente == 0 || already->gruppo != g.gruppoEsistente)
                avvisi << QStringLiteral("%1 è già iscritto nel %2 (gruppo %3): non è riportato.")
                              .arg(who, p.annoNuovo, already->nomeGruppo);
        } else if (rows->integer(3) != 0) {
            avvisi << QStringLiteral("%1 (gruppo %2) ha la scheda annullata: non è riportato.").arg(who, g.nome);
        } else {
            g.iscritti << child;
        }
    }
}

QVector<qint64> catechisti(Engine &c, qint64 gruppo)
{
    QVector<qint64> out;
    auto rows = c.query(QStringLiteral("select Fedele_id from CatechesiCatechisti where Gruppo_id = ? order by Id"), {gruppo});
    while (rows->next())
        out << rows->integer(0);
    return out;
}

qint64 creaGruppo(Engine &c, const PropostaNuovoAnno &p, const GruppoProposto &g)
{
    c.execute(QStringLiteral("insert into CatechesiGruppi (AnnoPastorale, Nome, Percorso_id, Giorno, Ora, Luogo, Note) "
                             "values (?, ?, ?, ?, ?, ?, ?)"),
              {p.annoNuovo, g.nome, g.percorso, g.giorno, g.ora, g.luogo, g.note});
    // Taken before the catechists are inserted, as those rows get keys of their own and the last
    // key would no longer be the group's.
    const qint64 id = c.lastInsertId();
    for (qint64 person : g.catechisti)
        c.execute(QStringLiteral("insert into CatechesiCatechisti (Gruppo_id, Fedele_id) values (?, ?)"), {id, person});
    return id;
}

} // namespace

PropostaNuovoAnno proponiNuovoAnno(Engine &connection, const QString &anno)
{
    PropostaNuovoAnno p;
    p.anno = anno.trimmed();
    p.annoNuovo = CatechesiDati::annoSuccessivo(p.anno);
    if (p.annoNuovo.isEmpty())
        throw SqlError(QStringLiteral("L'anno pastorale «%1» non è nella forma 2026/2027.").arg(anno), SqlError::Kind::Refused);
    const QVector<Percorso> paths = percorsi(connection);
    const QHash<qint64, Iscrizione> nuovi = iscrittiNellAnno(connection, p.annoNuovo);

    struct Origine
    {
        qint64 id;
        QString nome;
        std::optional<qint64> percorso;
        QString giorno, ora, luogo, note;
    };
    QVector<Origine> groups;
    // LEFT JOIN keeps the groups without a path in the result, so that they end in a warning
    // instead of vanishing.
    auto rows = connection.query(QStringLiteral("SELECT CatechesiGruppi.Id, CatechesiGruppi.Nome, CatechesiGruppi.Percorso_id, "
                                                "CatechesiGruppi.Giorno, CatechesiGruppi.Ora, CatechesiGruppi.Luogo, "
                                                "CatechesiGruppi.Note FROM CatechesiGruppi LEFT JOIN CatechesiPercorsi ON "
                                                "CatechesiGruppi.Percorso_id = CatechesiPercorsi.Id where "
                                                "CatechesiGruppi.AnnoPastorale = ? order by CatechesiPercorsi.Ordine, "
                                                "CatechesiGruppi.Nome, CatechesiGruppi.Id"),
                                 {p.anno});
    while (rows->next()) {
        Origine o{rows->integer(0), rows->text(1), std::nullopt, rows->text(3), rows->text(4), rows->text(5), rows->text(6)};
        if (rows->kind(2) != ValueKind::Null)
            o.percorso = rows->integer(2);
        groups << o;
    }
    // The rows are copied and the query let go before the loop, which runs further queries on the
    // same connection.
    rows.reset();

    for (const Origine &o : groups) {
        // The end iterator covers both a group with no Percorso_id and one whose id matches no
        // path; both get the warning below.
        const auto from =
            std::find_if(paths.begin(), paths.end(), [&](const Percorso &x) { return o.percorso && x.id == *o.percorso; });
        if (from == paths.end()) {
            p.avvisi << QStringLiteral("Il gruppo %1 non ha un percorso: non è riportato.").arg(o.nome);
            continue;
        }
        const Percorso *next = successivo(paths, *from);
        if (!next) {
            p.avvisi << QStringLiteral("Il gruppo %1 (%2) non è riportato: è l'ultimo percorso %3.")
                            .arg(o.nome, from->descrizione, sacramentoDetto(from->sacramento));
            continue;
        }
        GruppoProposto g;
        g.gruppoOrigine = o.id;
        g.nome = o.nome;
        g.percorsoOrigine = from->descrizione;
        g.percorso = next->id;
        g.descrizionePercorso = next->descrizione;
        // Looked up by the same name on the next path, not on the one being left. It must be set
        // before aggiungiIscritti(), which compares the children's enrolments with it.
        g.gruppoEsistente = gruppoEsistente(connection, p.annoNuovo, o.nome, next->id);
        g.giorno = o.giorno;
        g.ora = o.ora;
        g.luogo = o.luogo;
        g.note = o.note;
        g.catechisti = catechisti(connection, o.id);
        aggiungiIscritti(connection, g, p, nuovi, p.avvisi);
        p.gruppi << g;
    }
    return p;
}

// Runs wholly inside one transaction: both exceptions below leave before commit(), so groups and
// enrolments inserted up to then don't remain.
QVector<qint64> scriviNuovoAnno(Engine &connection, const PropostaNuovoAnno &proposta, const QDate &dataIscrizione)
{
    Transaction together(connection);
    // Who was in the new year before this write: a child the proposal carries
    // into two paths is enrolled in both.
    const QHash<qint64, Iscrizione> before = iscrittiNellAnno(connection, proposta.annoNuovo);
    QVector<qint64> written;
    for (const GruppoProposto &g : proposta.gruppi) {
        qint64 id = g.gruppoEsistente;
        if (id > 0) {
            // The proposal may be older than the archive's present state: a group found then can
            // have been deleted since, and enrolments must not point to a missing group.
            auto still = connection.query(QStringLiteral("select count(*) from CatechesiGruppi where Id = ?"), {id});
            if (!still->next() || still->integer(0) == 0)
                throw SqlError(QStringLiteral("Il gruppo %1 del %2 non è più nell'archivio: il nuovo anno non è stato scritto. "
                                              "Rifare la proposta.")
                                   .arg(g.nome, proposta.annoNuovo),
                               SqlError::Kind::Refused);
        } else {
            id = creaGruppo(connection, proposta, g);
        }
        for (const IscrittoProposto &child : g.iscritti) {
            const auto already = before.constFind(child.fedele);
            // Already in this group, for instance through another run after the proposal was made:
            // no second row.
            if (already != before.constEnd() && already->gruppo == id)
                continue;
            // For a group just created this catches an enrolment anywhere in the new year, since
            // its new id can't be among those in 'before'.
            if (already != before.constEnd())
                throw SqlError(QStringLiteral("%1 è già iscritto nel %2 (gruppo %3): il nuovo anno non è stato scritto. "
                                              "Rifare la proposta.")
                                   .arg(CatechesiDati::nominativo(child.cognome, child.nome), proposta.annoNuovo, already->nomeGruppo),
                               SqlError::Kind::Refused);
            connection.execute(QStringLiteral("insert into CatechesiIscritti (Gruppo_id, Fedele_id, AnnoPastorale, Percorso_id, "
                                              "DataIscrizione, ConsensoDati) values (?, ?, ?, ?, ?, false)"),
                               {id, child.fedele, proposta.annoNuovo, g.percorso, dataIscrizione});
        }
        written << id;
    }
    together.commit();
    return written;
}

} // namespace CatechesiNuovoAnno
