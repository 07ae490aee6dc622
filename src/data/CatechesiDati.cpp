/*
 * Writes catechesis records in checked, transactional steps and composes the SELECT texts that
 * list them. The functions that take an Engine run their statements at once and signal a refusal
 * by throwing SqlError; those ending in Sql, with filtroAvvisoGruppo and eliminaFedele, only
 * return text with the keys already written in, for the caller to run. Each enrolment carries a
 * copy of its group's year and path: iscrivi fills it, cambiaAnnoPercorso renews it, and
 * altraIscrizione searches it for clashes, so the copies must never drift from the group. Deletes
 * go from presences up to their owners, because the presences are found through the rows above
 * them.
 */
#include "CatechesiDati.h"

#include "Engine.h"
#include "SqlError.h"
#include "TextHelpers.h"
#include "Transaction.h"

#include <QRegularExpression>

namespace CatechesiDati {

namespace {

// Writes a key as plain decimal digits, so it can be joined into a statement without quoting.
QString n(qint64 key)
{
    return QString::number(key);
}

// Turns the list into the inside of an SQL "in (...)": 3 and 7 give "3,7". An empty list gives
// "0", because "in ()" is not valid everywhere; the result then rests on no row having key 0.
QString keys(const QVector<qint64> &list)
{
    QStringList out;
    for (qint64 k : list)
        out << n(k);
    return out.isEmpty() ? QStringLiteral("0") : out.join(u',');
}

// A missing date becomes an empty QVariant, the form in which this code passes a database null as
// a parameter.
QVariant orNull(const std::optional<QDate> &date)
{
    return date ? QVariant(*date) : QVariant();
}

// The group already holding the child in the year and path, as a refusal
// names it; empty when none (other than 'escluso').
QString altraIscrizione(Engine &c, qint64 fedele, const QString &anno, const QVariant &percorso, qint64 escluso)
{
    // The clash is looked up in the enrolments' own year and path, not in the group's. The LEFT
    // JOINs keep a clash visible even when the person or path row is gone; an inner join would
    // drop it and let the enrolment through. One row is enough for the message, so only the first
    // is read.
    auto rows = c.query(QStringLiteral("SELECT Fedeli.Cognome, Fedeli.Nome, CatechesiGruppi.Nome, CatechesiPercorsi.Descrizione "
                                       "FROM ((CatechesiIscritti INNER JOIN CatechesiGruppi ON CatechesiIscritti.Gruppo_id = "
                                       "CatechesiGruppi.Id) LEFT JOIN Fedeli ON CatechesiIscritti.Fedele_id = Fedeli.Id) "
                                       "LEFT JOIN CatechesiPercorsi ON CatechesiIscritti.Percorso_id = CatechesiPercorsi.Id "
                                       "where CatechesiIscritti.Fedele_id = ? and CatechesiIscritti.AnnoPastorale = ? and "
                                       "CatechesiIscritti.Percorso_id = ? and CatechesiIscritti.Gruppo_id <> ?"),
                        {fedele, anno, percorso, escluso});
    if (!rows->next())
        return QString();
    // The columns are taken out of their order: name, path, year, group. The arg call with several
    // texts replaces all the places in one pass, so a "%1" inside a group's name is not expanded
    // again.
    return QStringLiteral("%1 è già iscritto al %2 del %3 nel gruppo %4.")
        .arg(nominativo(rows->text(0), rows->text(1)), rows->text(3), anno, rows->text(2));
}

// The two values of a group that its enrolments repeat; percorso is an empty QVariant when the
// group has no path.
struct AnnoPercorso
{
    QString anno;
    QVariant percorso;
};

// Reads the year and path to copy, and also serves as the check that the group still exists: no
// row means a refusal, so callers may go on as if the group were there.
AnnoPercorso delGruppo(Engine &c, qint64 gruppo)
{
    auto rows = c.query(QStringLiteral("select AnnoPastorale, Percorso_id from CatechesiGruppi where Id = ?"), {gruppo});
    if (!rows->next())
        throw SqlError(QStringLiteral("Il gruppo di catechesi non è più nell'archivio: forse un altro computer l'ha eliminato."),
                       SqlError::Kind::Refused);
    // The null is tested before the number is read, so that "no path" stays distinct from a path's
    // key and iscrivi can skip its clash check.
    return {rows->text(0), rows->kind(1) == ValueKind::Null ? QVariant() : QVariant(rows->integer(1))};
}

// Common body of the two lists of admitted children. 'comunione' holds further columns and must
// start with a comma, or be empty. The subselect keeps one enrolment per child, the lowest Id
// among the chosen groups: with enrolments 12 in group 3 and 20 in group 7, both chosen, only 12
// is listed, with group 3's name. Both "in" lists must hold the same keys; were the inner one
// wider, the lowest Id could fall in a group not chosen and the child would vanish from the list.
QString ammessiSql(const QVector<qint64> &gruppi, const QString &comunione)
{
    return QStringLiteral("SELECT Fedeli.Id as Fedele_id, Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.DataNascita, "
                          "Nascita.Comune as LuogoNascita, Fedeli.Paternita, Fedeli.Maternita, CatechesiGruppi.Nome as Gruppo, "
                          "CatechesiGruppi.AnnoPastorale, Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, Battesimo.Comune as "
                          "BattLuogo, Diocesi.Descrizione as BattDiocesi, Fedeli.Batt_Vol, Fedeli.Batt_Num, Fedeli.Batt_Pag")
           + comunione
           + QStringLiteral(" FROM ((((CatechesiIscritti INNER JOIN Fedeli ON CatechesiIscritti.Fedele_id = Fedeli.Id) "
                            "INNER JOIN CatechesiGruppi ON CatechesiIscritti.Gruppo_id = CatechesiGruppi.Id) "
                            "LEFT JOIN Comuni AS Nascita ON Fedeli.LuogoNascita_id = Nascita.ID) "
                            "LEFT JOIN Comuni AS Battesimo ON Fedeli.Batt_Luogo_id = Battesimo.ID) "
                            "LEFT JOIN Diocesi ON Fedeli.Batt_Diocesi_Id = Diocesi.Id "
                            "where CatechesiIscritti.Gruppo_id in (")
           + keys(gruppi)
           + QStringLiteral(") and CatechesiIscritti.Id = (select min(i.Id) from CatechesiIscritti AS i where i.Fedele_id = "
                            "Fedeli.Id and i.Gruppo_id in (")
           + keys(gruppi) + QStringLiteral(")) order by Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita, Fedeli.Id");
}

// How many marks of one kind: the letter compared with the column.
QString conta(const QString &where, char16_t presenza)
{
    // A scalar subselect to be placed among the columns of a larger SELECT. 'where' must tie it to
    // the outer row, otherwise every row would show the same total.
    return QStringLiteral("(select count(*) from CatechesiPresenze INNER JOIN CatechesiIncontri ON "
                          "CatechesiPresenze.Incontro_id = CatechesiIncontri.Id where %1 and CatechesiPresenze.Presenza = '%2')")
        .arg(where, QChar(presenza));
}

} // namespace

// The trim removes the joining space when one part is empty: an empty surname with "Luca" gives
// "Luca", not " Luca".
QString nominativo(const QString &cognome, const QString &nome)
{
    return QString(cognome + u' ' + nome).trimmed();
}

QString annoSuccessivo(const QString &anno)
{
    // Compiled once and kept, since it is static. Spaces around the years and the slash are
    // accepted, but the text returned by the function never has them.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{4})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(anno);
    if (!m.hasMatch())
        return QString();
    const int first = m.captured(1).toInt(), second = m.captured(2).toInt();
    // The upper limit keeps the result at four digits: "9997/9998" still gives "9998/9999", while
    // "9998/9999" gives an empty text, as its successor would need the year 10000.
    if (second != first + 1 || second >= 9999)
        return QString();
    return QStringLiteral("%1/%2").arg(second).arg(second + 1);
}

qint64 iscrivi(Engine &connection, qint64 gruppo, qint64 fedele, const std::optional<QDate> &dataIscrizione)
{
    // Opened before the checks, so that reading the group, looking for clashes and inserting
    // belong to one unit.
    Transaction together(connection);
    const AnnoPercorso g = delGruppo(connection, gruppo);
    // Checked apart from the other groups, because altraIscrizione leaves this group out and is
    // not asked at all when the group has no path.
    auto same = connection.query(QStringLiteral("select count(*) from CatechesiIscritti where Gruppo_id = ? and Fedele_id = ?"),
                                 {gruppo, fedele});
    if (same->next() && same->integer(0) > 0)
        throw SqlError(QStringLiteral("Il ragazzo è già iscritto a questo gruppo."), SqlError::Kind::Refused);
    // Lets go of the finished result before the next statements run on the same connection.
    same.reset();
    // Without a path there is nothing to clash with: in SQL a comparison with null matches no row.
    // Such a group therefore accepts children already enrolled elsewhere in the year.
    if (!g.percorso.isNull()) {
        const QString other = altraIscrizione(connection, fedele, g.anno, g.percorso, gruppo);
        if (!other.isEmpty())
            throw SqlError(other, SqlError::Kind::Refused);
    }
    // The year and path come from the group just read, never from the caller, which is what keeps
    // the copies equal. An empty year is stored as null, as cambiaAnnoPercorso does, and the data
    // consent starts as false.
    connection.execute(QStringLiteral("insert into CatechesiIscritti (Gruppo_id, Fedele_id, AnnoPastorale, Percorso_id, "
                                      "DataIscrizione, ConsensoDati) values (?, ?, ?, ?, ?, false)"),
                       {gruppo, fedele, g.anno.isEmpty() ? QVariant() : QVariant(g.anno), g.percorso, orNull(dataIscrizione)});
    // Read straight after the insert, before another statement could change what the last key is.
    const qint64 id = connection.lastInsertId();
    together.commit();
    return id;
}

// Checks every child of the group first and writes afterwards, so a clash found on the last child
// is still met before any update has run.
void cambiaAnnoPercorso(Engine &connection, qint64 gruppo, const QString &anno, const std::optional<qint64> &percorso)
{
    Transaction together(connection);
    // Called only for its refusal when the group is gone; the old year and path are not needed.
    // Without it the updates would simply match no group row.
    delGruppo(connection, gruppo);
    // A year of spaces alone counts as none and is stored as null; otherwise the trimmed text is
    // stored, so that equal years also compare equal in altraIscrizione.
    const QVariant year = anno.trimmed().isEmpty() ? QVariant() : QVariant(anno.trimmed());
    const QVariant path = percorso ? QVariant(*percorso) : QVariant();
    // With the year or the path missing no clash is possible, so the children are not even read.
    if (!year.isNull() && !path.isNull()) {
        QVector<qint64> children;
        // The keys are collected and the result released before the loop, so that altraIscrizione
        // does not run its own queries while this one is still open.
        auto rows = connection.query(QStringLiteral("select Fedele_id from CatechesiIscritti where Gruppo_id = ?"), {gruppo});
        while (rows->next())
            children << rows->integer(0);
        rows.reset();
        for (qint64 child : children) {
            const QString other = altraIscrizione(connection, child, year.toString(), path, gruppo);
            if (!other.isEmpty())
                throw SqlError(other + QStringLiteral(" Il gruppo non è stato cambiato."), SqlError::Kind::Refused);
        }
    }
    connection.execute(QStringLiteral("update CatechesiGruppi set AnnoPastorale = ?, Percorso_id = ? where Id = ?"),
                       {year, path, gruppo});
    // Takes the same two values as the group's update. Leaving this out would make later clash
    // checks search the old year and path.
    connection.execute(QStringLiteral("update CatechesiIscritti set AnnoPastorale = ?, Percorso_id = ? where Gruppo_id = ?"),
                       {year, path, gruppo});
    together.commit();
}

void eliminaIscrizione(Engine &connection, qint64 iscrizione)
{
    Transaction together(connection);
    // Must run before the enrolment is deleted, since both the child and the group are found
    // through that row; afterwards the statement would match nothing. It is limited to the
    // meetings of this group, so marks the child has in another group remain.
    connection.execute(QStringLiteral("delete * from CatechesiPresenze where Fedele_id = (select Fedele_id from "
                                      "CatechesiIscritti where Id = ?) and Incontro_id in (select CatechesiIncontri.Id from "
                                      "CatechesiIncontri INNER JOIN CatechesiIscritti ON CatechesiIncontri.Gruppo_id = "
                                      "CatechesiIscritti.Gruppo_id where CatechesiIscritti.Id = ?)"),
                       {iscrizione, iscrizione});
    connection.execute(QStringLiteral("delete * from CatechesiIscritti where Id = ?"), {iscrizione});
    together.commit();
}

void eliminaGruppo(Engine &connection, qint64 gruppo)
{
    Transaction together(connection);
    // Goes first because presences hold no group key: they are reached through the meetings, which
    // the loop below deletes.
    connection.execute(QStringLiteral("delete * from CatechesiPresenze where Incontro_id in (select Id from "
                                      "CatechesiIncontri where Gruppo_id = ?)"),
                       {gruppo});
    // These three tables all carry Gruppo_id, so one statement fits them; the names are fixed
    // here, and only the key is a parameter. The group's own row goes last.
    for (const char *table : {"CatechesiIncontri", "CatechesiIscritti", "CatechesiCatechisti"})
        connection.execute(QStringLiteral("delete * from %1 where Gruppo_id = ?").arg(QLatin1String(table)), {gruppo});
    connection.execute(QStringLiteral("delete * from CatechesiGruppi where Id = ?"), {gruppo});
    together.commit();
}

void eliminaIncontro(Engine &connection, qint64 incontro)
{
    Transaction together(connection);
    // The presences go before the meeting they point to, so none is left without its meeting.
    connection.execute(QStringLiteral("delete * from CatechesiPresenze where Incontro_id = ?"), {incontro});
    connection.execute(QStringLiteral("delete * from CatechesiIncontri where Id = ?"), {incontro});
    together.commit();
}

// Replaces by deleting and inserting, which leaves exactly one mark for the child at the meeting,
// whether there was none before or several. The counts below rely on this, as they count rows and
// not children.
void segnaPresenza(Engine &connection, qint64 incontro, qint64 fedele, Presenza presenza)
{
    Transaction together(connection);
    cancellaPresenza(connection, incontro, fedele);
    // The enum's value is the letter itself, stored as a text of one character: Presente becomes
    // "P", the form that conta compares.
    connection.execute(QStringLiteral("insert into CatechesiPresenze (Incontro_id, Fedele_id, Presenza) values (?, ?, ?)"),
                       {incontro, fedele, QString(QChar(char16_t(presenza)))});
    together.commit();
}

// Opens no transaction of its own, so segnaPresenza can use it inside its own. Deleting a mark
// that does not exist changes nothing.
void cancellaPresenza(Engine &connection, qint64 incontro, qint64 fedele)
{
    connection.execute(QStringLiteral("delete * from CatechesiPresenze where Incontro_id = ? and Fedele_id = ?"),
                       {incontro, fedele});
}

// Returns the statements without running them. The key is written into the text, as a list of
// strings has no place for parameters: for person 42 each ends in "Fedele_id =42".
QStringList eliminaFedele(qint64 fedele)
{
    QStringList out;
    for (const char *table : {"CatechesiPresenze", "CatechesiIscritti", "CatechesiCatechisti"})
        out << QStringLiteral("delete * from %1 where Fedele_id =").arg(QLatin1String(table)) + n(fedele);
    return out;
}

// Asks for the same three tables that eliminaFedele deletes from. The counts themselves are
// ignored: what matters is whether each statement runs, and a SqlError from any of them gives
// false.
bool archivioConCatechesi(Engine &connection)
{
    try {
        connection.query(QStringLiteral("select count(*) from CatechesiPresenze where Id = 0"))->next();
        connection.query(QStringLiteral("select count(*) from CatechesiIscritti where Id = 0"))->next();
        connection.query(QStringLiteral("select count(*) from CatechesiCatechisti where Id = 0"))->next();
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

QString percorsiSql()
{
    return QStringLiteral("select Id, Descrizione, Ordine, Sacramento from CatechesiPercorsi order by Ordine, Descrizione, Id");
}

QString gruppiSql(const QString &anno)
{
    // The year is a text and goes between quotes, so it passes through RaddoppiaApici first. With
    // an empty year no condition is added and every group is listed.
    QString where;
    if (!anno.isEmpty())
        where = QStringLiteral(" where CatechesiGruppi.AnnoPastorale = '") + RaddoppiaApici(anno)
                + u'\'';
    // The LEFT JOIN keeps groups that have no path; their Percorso and Sacramento are then null.
    // The count is a subselect, so a group without children still appears, with 0.
    return QStringLiteral("SELECT CatechesiGruppi.Id, CatechesiGruppi.AnnoPastorale, CatechesiGruppi.Nome, "
                          "CatechesiGruppi.Percorso_id, CatechesiPercorsi.Descrizione as Percorso, CatechesiPercorsi.Sacramento, "
                          "CatechesiGruppi.Giorno, CatechesiGruppi.Ora, CatechesiGruppi.Luogo, CatechesiGruppi.Note, "
                          "(select count(*) from CatechesiIscritti where CatechesiIscritti.Gruppo_id = CatechesiGruppi.Id) "
                          "as Iscritti FROM CatechesiGruppi LEFT JOIN CatechesiPercorsi ON CatechesiGruppi.Percorso_id = "
                          "CatechesiPercorsi.Id")
           + where
           + QStringLiteral(" order by CatechesiGruppi.AnnoPastorale desc, CatechesiPercorsi.Ordine, CatechesiGruppi.Nome, "
                            "CatechesiGruppi.Id");
}

// The enrolment's own Id comes first, as the key of the row being edited, and also closes the
// order, so that children with the same name and birth date keep a steady place.
QString iscrittiSql(qint64 gruppo)
{
    return QStringLiteral("SELECT CatechesiIscritti.Id, CatechesiIscritti.Gruppo_id, CatechesiIscritti.Fedele_id, "
                          "CatechesiIscritti.DataIscrizione, CatechesiIscritti.ConsensoDati, CatechesiIscritti.DataConsenso, "
                          "CatechesiIscritti.Note, Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita, "
                          "Fedeli.NominativoVisualizzato FROM CatechesiIscritti INNER JOIN Fedeli ON "
                          "CatechesiIscritti.Fedele_id = Fedeli.Id where CatechesiIscritti.Gruppo_id = ")
           + n(gruppo) + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita, CatechesiIscritti.Id");
}

QString catechistiSql(qint64 gruppo)
{
    return QStringLiteral("SELECT CatechesiCatechisti.Id, CatechesiCatechisti.Gruppo_id, CatechesiCatechisti.Fedele_id, "
                          "Fedeli.Cognome, Fedeli.Nome, Fedeli.Telefono, Fedeli.Cellulare, Fedeli.EMail FROM "
                          "CatechesiCatechisti INNER JOIN Fedeli ON CatechesiCatechisti.Fedele_id = Fedeli.Id where "
                          "CatechesiCatechisti.Gruppo_id = ")
           + n(gruppo) + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, CatechesiCatechisti.Id");
}

QString incontriSql(qint64 gruppo)
{
    return QStringLiteral("SELECT Id, Gruppo_id, Data, Argomento FROM CatechesiIncontri where Gruppo_id = ") + n(gruppo)
           + QStringLiteral(" order by Data, Id");
}

// Starts from the meeting, goes to its group's enrolments, then looks for each child's mark. Both
// conditions on the mark stand in the ON part: moved to the where, they would remove the children
// not yet marked.
QString presenzeIncontroSql(qint64 incontro)
{
    return QStringLiteral("SELECT CatechesiIscritti.Fedele_id, Fedeli.Cognome, Fedeli.Nome, CatechesiPresenze.Presenza FROM "
                          "((CatechesiIncontri INNER JOIN CatechesiIscritti ON CatechesiIncontri.Gruppo_id = "
                          "CatechesiIscritti.Gruppo_id) INNER JOIN Fedeli ON CatechesiIscritti.Fedele_id = Fedeli.Id) "
                          "LEFT JOIN CatechesiPresenze ON (CatechesiPresenze.Incontro_id = CatechesiIncontri.Id and "
                          "CatechesiPresenze.Fedele_id = CatechesiIscritti.Fedele_id) where CatechesiIncontri.Id = ")
           + n(incontro) + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, CatechesiIscritti.Fedele_id");
}

// One row per enrolment, each count being a subselect tied to that row. With one mark per child
// and meeting the four counts add up to the group's meetings: of 10 meetings, 6 present, 1 absent
// and 1 excused leave 2 not marked.
QString conteggiPerIscrittoSql(qint64 gruppo)
{
    // Tied to the outer enrolment by both group and child; by child alone, the marks from the
    // child's other groups would be counted too.
    const QString where = QStringLiteral("CatechesiIncontri.Gruppo_id = CatechesiIscritti.Gruppo_id and "
                                         "CatechesiPresenze.Fedele_id = CatechesiIscritti.Fedele_id");
    return QStringLiteral("SELECT CatechesiIscritti.Fedele_id, Fedeli.Cognome, Fedeli.Nome, ") + conta(where, u'P')
           + QStringLiteral(" as Presenti, ") + conta(where, u'A') + QStringLiteral(" as Assenti, ") + conta(where, u'G')
           + QStringLiteral(" as Giustificati, (select count(*) from CatechesiIncontri where CatechesiIncontri.Gruppo_id = "
                            "CatechesiIscritti.Gruppo_id and not exists (select CatechesiPresenze.Id from CatechesiPresenze "
                            "where CatechesiPresenze.Incontro_id = CatechesiIncontri.Id and CatechesiPresenze.Fedele_id = "
                            "CatechesiIscritti.Fedele_id)) as NonSegnati FROM CatechesiIscritti INNER JOIN Fedeli ON "
                            "CatechesiIscritti.Fedele_id = Fedeli.Id where CatechesiIscritti.Gruppo_id = ")
           + n(gruppo) + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, CatechesiIscritti.Fedele_id");
}

// The outer meeting is called Incontro because conta has its own CatechesiIncontri inside, and
// that name would hide an outer table of the same name.
QString conteggiPerIncontroSql(qint64 gruppo)
{
    // Only the marks of children enrolled in the group count: a mark left for
    // a child since removed is no presence of the group.
    const QString where =
        QStringLiteral("CatechesiPresenze.Incontro_id = Incontro.Id and CatechesiIncontri.Id = Incontro.Id and exists (select "
                       "CatechesiIscritti.Id from CatechesiIscritti where CatechesiIscritti.Gruppo_id = Incontro.Gruppo_id and "
                       "CatechesiIscritti.Fedele_id = CatechesiPresenze.Fedele_id)");
    return QStringLiteral("SELECT Incontro.Id, Incontro.Data, Incontro.Argomento, ") + conta(where, u'P')
           + QStringLiteral(" as Presenti, ") + conta(where, u'A') + QStringLiteral(" as Assenti, ") + conta(where, u'G')
           + QStringLiteral(" as Giustificati, (select count(*) from CatechesiIscritti where CatechesiIscritti.Gruppo_id = "
                            "Incontro.Gruppo_id and not exists (select CatechesiPresenze.Id from CatechesiPresenze where "
                            "CatechesiPresenze.Incontro_id = Incontro.Id and CatechesiPresenze.Fedele_id = "
                            "CatechesiIscritti.Fedele_id)) as NonSegnati FROM CatechesiIncontri AS Incontro where "
                            "Incontro.Gruppo_id = ")
           + n(gruppo) + QStringLiteral(" order by Incontro.Data, Incontro.Id");
}

// Gives one row, or none when the group does not exist; a group without a path still has its
// heading, with Percorso null.
QString registroGruppoSql(qint64 gruppo)
{
    return QStringLiteral("SELECT CatechesiGruppi.Id, CatechesiGruppi.AnnoPastorale, CatechesiGruppi.Nome, "
                          "CatechesiPercorsi.Descrizione as Percorso, CatechesiGruppi.Giorno, CatechesiGruppi.Ora, "
                          "CatechesiGruppi.Luogo, CatechesiGruppi.Note FROM CatechesiGruppi LEFT JOIN CatechesiPercorsi ON "
                          "CatechesiGruppi.Percorso_id = CatechesiPercorsi.Id where CatechesiGruppi.Id = ")
           + n(gruppo);
}

// Sorted by surname, name and Fedele_id, the same order of children as registroGrigliaSql, so the
// two can be read side by side. Change both together.
QString registroIscrittiSql(qint64 gruppo)
{
    return QStringLiteral("SELECT CatechesiIscritti.Fedele_id, Fedeli.Cognome, Fedeli.Nome, Fedeli.DataNascita, "
                          "Fedeli.Paternita, Fedeli.Maternita, Fedeli.Telefono, Fedeli.Cellulare FROM CatechesiIscritti "
                          "INNER JOIN Fedeli ON CatechesiIscritti.Fedele_id = Fedeli.Id where CatechesiIscritti.Gruppo_id = ")
           + n(gruppo) + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, CatechesiIscritti.Fedele_id");
}

// Pairs every child with every meeting, then adds the mark if there is one: 20 children and 10
// meetings give 200 rows. A group with no meetings gives no rows, so its children must come from
// registroIscrittiSql.
QString registroGrigliaSql(qint64 gruppo)
{
    return QStringLiteral("SELECT CatechesiIscritti.Fedele_id, Fedeli.Cognome, Fedeli.Nome, CatechesiIncontri.Id as "
                          "Incontro_id, CatechesiIncontri.Data, CatechesiIncontri.Argomento, CatechesiPresenze.Presenza FROM "
                          "((CatechesiIscritti INNER JOIN Fedeli ON CatechesiIscritti.Fedele_id = Fedeli.Id) INNER JOIN "
                          "CatechesiIncontri ON CatechesiIncontri.Gruppo_id = CatechesiIscritti.Gruppo_id) LEFT JOIN "
                          "CatechesiPresenze ON (CatechesiPresenze.Incontro_id = CatechesiIncontri.Id and "
                          "CatechesiPresenze.Fedele_id = CatechesiIscritti.Fedele_id) where CatechesiIscritti.Gruppo_id = ")
           + n(gruppo)
           + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, CatechesiIscritti.Fedele_id, CatechesiIncontri.Data, "
                            "CatechesiIncontri.Id");
}

QString ammessiPrimaComunioneSql(const QVector<qint64> &gruppi)
{
    return ammessiSql(gruppi, QString());
}

QString ammessiCresimaSql(const QVector<qint64> &gruppi)
{
    return ammessiSql(gruppi, QStringLiteral(", Fedeli.Comun_Data, Fedeli.Comun_Parrocchia"));
}

// Begins with " and", so it fits only after an existing where condition, in a statement that has
// the Fedeli table under that name.
QString filtroAvvisoGruppo(qint64 gruppo)
{
    return QStringLiteral(" and Fedeli.Id in (select CatechesiIscritti.Fedele_id from CatechesiIscritti where "
                          "CatechesiIscritti.Gruppo_id = ")
           + n(gruppo) + u')';
}

// One row per child and group: a child enrolled in two matching groups appears twice. The path is
// taken from the group, not from the enrolment's copy.
QVector<BattesimoMancante> senzaBattesimo(Engine &connection, qint64 gruppo, const QString &anno)
{
    QString which = gruppo > 0 ? QStringLiteral(" and CatechesiGruppi.Id = ?") : QString();
    // The parameters follow the order of the question marks: the sacrament first, then the group
    // or the year, whose condition is appended after it. A group above 0 wins and the year is then
    // ignored.
    QVariantList params{QString::fromUtf16(sacramentoComunione)};
    if (gruppo > 0)
        params << gruppo;
    else if (!anno.isEmpty()) {
        which = QStringLiteral(" and CatechesiGruppi.AnnoPastorale = ?");
        params << anno;
    }
    // The parish has no key on the person, so it is matched by its name: the address columns are
    // filled only when Batt_Parrocchia equals RagioneSociale, and stay null otherwise. Comuni is
    // joined twice, the second time under another name, for the place of baptism and for the
    // parish's own.
    auto rows = connection.query(
        QStringLiteral(
            "SELECT Fedeli.Id, Fedeli.Cognome, Fedeli.Nome, CatechesiGruppi.Id, CatechesiGruppi.Nome, "
            "Fedeli.Batt_DataBattesimo, Fedeli.Batt_Parrocchia, Comuni.Comune, Comuni.Provincia, Diocesi.Descrizione, "
            "Parrocchia.Indirizzo, Parrocchia.Cap, ComuneParrocchia.Comune FROM ((((((CatechesiIscritti INNER JOIN Fedeli ON "
            "CatechesiIscritti.Fedele_id = Fedeli.Id) INNER JOIN CatechesiGruppi ON CatechesiIscritti.Gruppo_id = "
            "CatechesiGruppi.Id) INNER JOIN CatechesiPercorsi ON CatechesiGruppi.Percorso_id = CatechesiPercorsi.Id) "
            "LEFT JOIN Comuni ON Fedeli.Batt_Luogo_id = Comuni.ID) LEFT JOIN Diocesi ON Fedeli.Batt_Diocesi_Id = "
            "Diocesi.Id) LEFT JOIN Parrocchia ON Parrocchia.RagioneSociale = Fedeli.Batt_Parrocchia) "
            "LEFT JOIN Comuni AS ComuneParrocchia ON Parrocchia.Comune_Id = ComuneParrocchia.ID "
            "where CatechesiPercorsi.Sacramento = ? and (Fedeli.Batt_DataBattesimo is null or Fedeli.Batt_Parrocchia is "
            "null or trim(Fedeli.Batt_Parrocchia) = '')")
            + which + QStringLiteral(" order by Fedeli.Cognome, Fedeli.Nome, Fedeli.Id, CatechesiGruppi.Id"),
        params);
    QVector<BattesimoMancante> out;
    while (rows->next()) {
        BattesimoMancante b;
        // The columns are read by position, since several share a name (Id, Nome, Comune). A
        // column added to the SELECT anywhere but at the end shifts all the numbers after it.
        b.fedele = rows->integer(0);
        b.cognome = rows->text(1);
        b.nome = rows->text(2);
        b.gruppo = rows->integer(3);
        b.nomeGruppo = rows->text(4);
        b.senzaData = rows->kind(5) == ValueKind::Null;
        // Trimmed before the test, so a parish of spaces alone counts as missing, in line with the
        // trim in the where.
        b.parrocchia = rows->text(6).trimmed();
        b.senzaParrocchia = b.parrocchia.isEmpty();
        b.comune = rows->text(7);
        b.provincia = rows->text(8);
        b.diocesi = rows->text(9);
        b.indirizzoParrocchia = rows->text(10);
        b.capParrocchia = rows->text(11);
        b.comuneParrocchia = rows->text(12);
        out << b;
    }
    return out;
}

} // namespace CatechesiDati
