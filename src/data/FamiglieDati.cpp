/*
 * Supplies the statements on families as SQL text for others to run, and a few operations that run
 * on a connection at once. The texts are in the archive's dialect ("delete * from"), which the
 * Engine translates. Keys are put into them with QString::number() from a qint64, so nothing but a
 * number can get in. The two operations that write hold a Transaction and commit as their last
 * step, so an exception on the way leaves before the commit.
 */
#include "FamiglieDati.h"

#include "Engine.h"
#include "FamiglieCivici.h"
#include "SqlError.h"
#include "Transaction.h"

#include <QVector>

namespace FamiglieDati {

QString elencoSql()
{
    // Members are counted through the same inner join with Fedeli that componentiSql() uses, so
    // the count agrees with the rows shown. Id closes the ordering to settle ties.
    return QStringLiteral(
        "SELECT Famiglie.Id, Famiglie.Nominativo, Famiglie.Indirizzo, Famiglie.NumeroCivico, Famiglie.Cap, Comuni.Comune, "
        "Famiglie.Telefono, ZoneParrocchia.Descrizione as Zona, Famiglie.DataUltimaBenedizione, "
        "(select count(*) from FamiglieComponenti INNER JOIN Fedeli ON FamiglieComponenti.Fedele_id = Fedeli.Id "
        "where FamiglieComponenti.Famiglia_id = Famiglie.Id) as Componenti, Famiglie.Annullato "
        "FROM (Famiglie LEFT JOIN Comuni ON Famiglie.Comune_id = Comuni.ID) "
        "LEFT JOIN ZoneParrocchia ON Famiglie.Zona_id = ZoneParrocchia.Id "
        "order by Famiglie.Nominativo, Famiglie.Indirizzo, Famiglie.OrdineCivico, Famiglie.Id");
}

QString componentiSql(qint64 famiglia)
{
    return QStringLiteral("SELECT FamiglieComponenti.Id, FamiglieComponenti.Famiglia_id, FamiglieComponenti.Fedele_id, "
                          "FamiglieComponenti.Ruolo_id, FamiglieComponenti.Ordine, Fedeli.Cognome, Fedeli.Nome, "
                          "Fedeli.DataNascita, RuoliFamiglia.Descrizione as Ruolo "
                          "FROM (FamiglieComponenti INNER JOIN Fedeli ON FamiglieComponenti.Fedele_id = Fedeli.Id) "
                          "LEFT JOIN RuoliFamiglia ON FamiglieComponenti.Ruolo_id = RuoliFamiglia.Id "
                          "where FamiglieComponenti.Famiglia_id = ")
           + QString::number(famiglia)
           + QStringLiteral(" order by FamiglieComponenti.Ordine, Fedeli.DataNascita, FamiglieComponenti.Id");
}

QString famigliaDelFedeleSql(qint64 fedele)
{
    return QStringLiteral("SELECT Famiglie.Id, Famiglie.Nominativo FROM FamiglieComponenti INNER JOIN Famiglie ON "
                          "FamiglieComponenti.Famiglia_id = Famiglie.Id where FamiglieComponenti.Fedele_id = ")
           + QString::number(fedele);
}

QString eliminaAppartenenza(qint64 fedele)
{
    return QStringLiteral("delete * from FamiglieComponenti where Fedele_id =") + QString::number(fedele);
}

bool archivioConFamiglie(Engine &connection)
{
    try {
        // A count returns a row even when no record matches, so only an error matters here. Any
        // SqlError gives false, not just that of a missing table.
        connection.query(QStringLiteral("select count(*) from FamiglieComponenti where Id = 0"))->next();
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

void eliminaFamiglia(Engine &connection, qint64 famiglia)
{
    Transaction together(connection);
    // Memberships go first, so that none points at a family already deleted.
    connection.execute(QStringLiteral("delete * from FamiglieComponenti where Famiglia_id =") + QString::number(famiglia));
    connection.execute(QStringLiteral("delete * from Famiglie where Id =") + QString::number(famiglia));
    together.commit();
}

int aggiornaOrdineCivico(Engine &connection)
{
    struct Stale
    {
        qint64 id;
        QString key;
    };
    // Begun before the reading, so that the numbers compared and the keys written belong to the
    // same transaction.
    Transaction together(connection);
    QVector<Stale> stale;
    auto rows = connection.query(QStringLiteral("select Id, NumeroCivico, OrdineCivico from Famiglie"));
    while (rows->next()) {
        const QString key = ordineCivico(rows->text(1));
        // A Null key, as in a family never given one, is stale whatever its number.
        if (rows->kind(2) == ValueKind::Null || rows->text(2) != key)
            stale.append({rows->integer(0), key});
    }
    // The cursor is released before the updates to the table it was reading.
    rows.reset();
    for (const Stale &s : stale)
        connection.execute(QStringLiteral("update Famiglie set OrdineCivico = ? where Id = ?"), {s.key, s.id});
    together.commit();
    return int(stale.size());
}

} // namespace FamiglieDati
