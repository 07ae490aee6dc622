/*
 * Hands the statistics to the report through the table TempStatistiche. The rows of this computer
 * are replaced in one transaction: row 0 carries the chart, the rows from 1 on carry the years and
 * the total. The report is requested only after the commit, so that it finds the complete set.
 */
#include "StampaStatistiche.h"

#include "EsportaStatistiche.h"
#include "PrintDispatcher.h"
#include "ReportCatalogue.h"
#include "StatisticheGrafico.h"
#include "StatisticheModello.h"
#include "Tform_DB.h"
#include "Transaction.h"

#include <QBuffer>
#include <QImage>

using namespace Statistiche;

namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString lines(const Risultato &risultato)
{
    QStringList text;
    for (const Nota &line : righeAltri(risultato))
        text << line.testo + QStringLiteral(": ") + QString::number(line.conteggio.numero);
    return text.join(u'\n');
}

} // namespace

void scriviStatistiche(Tform_DB &db, const Risultato &risultato)
{
    const QString computer = NomeComputerLocale;
    // Drawn before the transaction begins, so that it is not held open meanwhile.
    const QImage chart = StatisticheGrafico::immagine(risultato, QSize(larghezzaGraficoStampa, altezzaGraficoStampa));
    Transaction rows(db.Connessione);
    // Only this computer's rows go; those of other computers printing from the same archive stay.
    db.Connessione.execute(QStringLiteral("delete * from TempStatistiche where NomeComputer = ?"), {computer});
    db.Connessione.execute(QStringLiteral("insert into TempStatistiche (NomeComputer, Riga, Grafico) values (?, 0, ?)"),
                           {computer, png(chart)});
    const QString title = StatisticheGrafico::titolo(risultato), notes = lines(risultato);
    QVector<const Anno *> table;
    for (const Anno &year : risultato.anni)
        table << &year;
    table << &risultato.totale;
    for (int r = 0; r < table.size(); ++r) {
        // The values must follow the column list below: five fixed ones, then the eight counts in
        // the order of celle, 13 in all. Title and notes are repeated on each row. With three
        // years, Riga runs from 1 to 4, and 4 is the total.
        QVariantList values{computer, r + 1, StatisticheModello::etichetta(*table[r]), title, notes};
        for (const Conteggio &cell : table[r]->celle)
            values << cell.numero;
        db.Connessione.execute(
            QStringLiteral("insert into TempStatistiche (NomeComputer, Riga, Anno, Titolo, Note, Battesimi, "
                           "BattesimiMenoDiUnAnno, BattesimiDaUnoASette, BattesimiSetteEOltre, PrimeComunioni, Cresime, "
                           "Matrimoni, Defunti) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
    rows.commit();
}

void stampaStatistiche(Tform_DB &db, const Risultato &risultato)
{
    // If the writing raises an error, the request below is not reached.
    scriviStatistiche(db, risultato);
    richiediStampa(db, ReportCatalogue::statistiche);
}
