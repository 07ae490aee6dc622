/*
 * Writes the yearly numbers to a workbook, and builds the closing lines that the printed page uses
 * too. The sheet is filled from top to bottom with one running row number, and commit() comes
 * last, once every cell is written.
 */
#include "EsportaStatistiche.h"

#include "StatisticheModello.h"
#include "WorkbookWriter.h"

using namespace Statistiche;

namespace {

ListCell text(const QString &value)
{
    ListCell cell;
    cell.kind = ListCell::Kind::Text;
    cell.text = value;
    return cell;
}

ListCell number(int value)
{
    ListCell cell;
    cell.kind = ListCell::Kind::Number;
    cell.number = value;
    return cell;
}

} // namespace

QVector<Nota> righeAltri(const Risultato &risultato)
{
    QVector<Nota> lines{{QStringLiteral("Persone in archivio (non annullate, senza morte registrata)"), risultato.persone}};
    // Tests whether the families were counted, not how many there are: a count of 0 still gets its
    // line.
    if (risultato.famiglie)
        lines.append({QStringLiteral("Famiglie"), *risultato.famiglie});
    for (Nota note : esclusi(risultato)) {
        // The note is a copy, so the result keeps its small letter. The text must not be empty.
        note.testo[0] = note.testo[0].toUpper();
        lines.append(std::move(note));
    }
    return lines;
}

void esportaStatistiche(const Risultato &risultato, const QString &fileName)
{
    WorkbookWriter book(fileName, QStringLiteral("Statistiche"));
    book.addColumn(QStringLiteral("Anno"), 12);
    for (int c = 0; c < colonne; ++c)
        book.addColumn(titolo(Colonna(c)), 16);
    // Row 0 belongs to the titles. With three years, they take rows 1 to 3 and the total row 4;
    // row 5 stays blank and the closing lines start at row 6.
    int row = 1;
    QVector<const Anno *> rows;
    for (const Anno &year : risultato.anni)
        rows << &year;
    rows << &risultato.totale;
    for (const Anno *year : rows) {
        book.writeCell(row, 0, text(StatisticheModello::etichetta(*year)));
        for (int c = 0; c < colonne; ++c)
            book.writeCell(row, c + 1, number(year->celle[size_t(c)].numero));
        ++row;
    }
    ++row;
    for (const Nota &line : righeAltri(risultato)) {
        book.writeCell(row, 0, text(line.testo));
        book.writeCell(row, 1, number(line.conteggio.numero));
        ++row;
    }
    book.commit();
}
