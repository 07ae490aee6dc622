/*
 * Composes the notice wizard's SQL as text and runs none of it. Typed text passes through the
 * TextHelpers functions before it is joined in, and keys are written as numbers.
 */
#include "AvvisiSql.h"

#include "TextHelpers.h"

namespace AvvisiSql {

namespace {

// The conditions of the filters that are set, in the order the search joins them.
QString condizioni(const FiltriAvvisi &f)
{
    // Each piece begins with " and " because ricercaFedeli puts them after a where clause that
    // already has a condition; with no filter set the result is empty.
    QString sql;
    if (f.comune > 0)
        sql += QStringLiteral(" and Fedeli.ComuneResidenza_id=") + QString::number(f.comune);
    // The key only tells whether a province is chosen; the comparison uses its initials.
    if (f.provincia > 0)
        sql += QStringLiteral(" and Comuni.Provincia ='") + RaddoppiaApici(f.siglaProvincia) + u'\'';
    if (f.categoria > 0)
        sql += QStringLiteral(" and Fedeli.Categoria_id =") + QString::number(f.categoria);
    if (f.statoCivile > 0)
        sql += QStringLiteral(" and Fedeli.StatoCivile_id =") + QString::number(f.statoCivile);
    if (f.professione > 0)
        sql += QStringLiteral(" and Fedeli.Professione_id =") + QString::number(f.professione);
    if (!f.daData.isEmpty())
        sql += QStringLiteral(" and Fedeli.DataNascita >=#") + DataPerSql(f.daData) + u'#';
    // The time takes in the whole last day: "05/03/2024" gives <=#3/5/2024 23.59.59#.
    if (!f.allaData.isEmpty())
        sql += QStringLiteral(" and Fedeli.DataNascita <=#") + DataPerSql(f.allaData) + QStringLiteral(" 23.59.59#");
    // Any value other than "Maschio" selects F; an empty one sets no condition.
    if (!f.sesso.isEmpty())
        sql += QStringLiteral(" and Fedeli.Sesso ='")
               + (f.sesso == QLatin1String("Maschio") ? QStringLiteral("M'") : QStringLiteral("F'"));
    // Finds notes that begin with the text; typing "*abc" gives '%abc%', which finds it anywhere.
    if (!f.note.isEmpty())
        sql += QStringLiteral(" and Fedeli.Note like '") + TestoPerLike(f.note) + QStringLiteral("%'");
    return sql;
}

QString computerLiteral(const QString &computer)
{
    return u'\'' + RaddoppiaApici(computer) + u'\'';
}

} // namespace

QString ricercaFedeli(const FiltriAvvisi &filtri)
{
    return QStringLiteral("SELECT distinct Fedeli.NominativoVisualizzato, Fedeli.DataNascita, Fedeli.Id, Fedeli.CodFiscale "
                          "FROM Fedeli LEFT JOIN Comuni ON Fedeli.ComuneResidenza_id = Comuni.ID where Fedeli.Annullato=false")
           + condizioni(filtri);
}

QString svuotaDestinatari(const QString &computer)
{
    return QStringLiteral("delete * from TempAvvisiFedeli where NomeComputer =") + computerLiteral(computer);
}

QString aggiungiDestinatario(const QString &computer, qint64 fedele)
{
    return QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) VALUES(") + computerLiteral(computer) + u','
           + QString::number(fedele) + u')';
}

} // namespace AvvisiSql
