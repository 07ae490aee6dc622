/*
 * Reads the columns of a list off the geometry of its template. Each detail text is paired with
 * the column header text that shares the widest horizontal stretch with it, and the result is then
 * sorted by left edge. The first text without a title ends the search with an error, so a list
 * that is returned has at least one column and no empty title.
 */
#include "ListColumns.h"

#include "ReportBody.h"
#include "ReportError.h"

#include <algorithm>

namespace {

// The title a header text prints: its literal words, a line break as a blank.
QString titleOf(const ReportObject &header)
{
    QString title;
    for (const TextPiece &piece : header.pieces) {
        if (piece.kind == TextPiece::Kind::Literal)
            title += piece.literal;
        else if (piece.kind == TextPiece::Kind::LineBreak)
            title += QLatin1Char(' ');
    }
    // Folds runs of blanks and trims the ends, so "Data di", a line break and "nascita" give "Data
    // di nascita". Fields add nothing: a header made of fields alone has an empty title, which
    // find() rejects.
    return title.simplified();
}

double overlap(const QRectF &a, const QRectF &b)
{
    // Horizontal only. Spans 20 to 60 and 50 to 90 share 60 - 50 = 10; spans that touch give 0,
    // and spans apart a negative number.
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left());
}

// The header text across which the cell lies the most; null when none lies above it.
const ReportObject *headerAbove(const ReportObject &cell, const ReportSection &header)
{
    const ReportObject *best = nullptr;
    // Starting at 0 with a strict comparison leaves out headers that merely touch the cell; of two
    // equally wide overlaps the first in the section wins.
    double widest = 0;
    for (const ReportObject &object : header.objects) {
        const double across = overlap(cell.rect, object.rect);
        if (object.kind == ObjectKind::Text && across > widest) {
            best = &object;
            widest = across;
        }
    }
    return best;
}

} // namespace

QVector<ListColumn> ListColumns::find(const ReportBody &body, const QString &templateFile)
{
    const ReportSection *header = body.section(SectionKind::ColumnHeader);
    const ReportSection *detail = body.section(SectionKind::Detail);
    if (!header || !detail)
        throw ReportError(QStringLiteral("Il modello di stampa \"%1\" è un elenco (list=\"true\"): gli servono la "
                                         "sezione <columnHeader> con i titoli delle colonne e la sezione <detail> "
                                         "con un testo per colonna.")
                              .arg(templateFile));
    QVector<ListColumn> columns;
    // The index counts objects of every kind, not just texts, because detailObject is used to look
    // the text up in the whole section again, as the sort below does.
    for (int index = 0; index < detail->objects.size(); ++index) {
        const ReportObject &cell = detail->objects.at(index);
        if (cell.kind != ObjectKind::Text)
            continue;
        const ReportObject *title = headerAbove(cell, *header);
        const QString text = title ? titleOf(*title) : QString();
        if (text.isEmpty())
            throw ReportError::atSource(templateFile, cell.sourceFile, cell.sourceLine,
                                        QStringLiteral("in un elenco (list=\"true\") ogni testo del dettaglio è una "
                                                       "colonna e ha sopra di sé, nel <columnHeader>, un testo con "
                                                       "il titolo della colonna: questo non ne ha."));
        columns.append({index, text, cell.rect.width()});
    }
    if (columns.isEmpty())
        throw ReportError::atLine(templateFile, detail->sourceLine,
                                  QStringLiteral("un elenco (list=\"true\") ha nel dettaglio un testo per colonna: "
                                                 "questo dettaglio non ne ha."));
    // Only the columns are reordered, so detailObject still points into the untouched section.
    // Being stable, the sort keeps texts with the same left edge in their order in the section.
    std::stable_sort(columns.begin(), columns.end(), [&](const ListColumn &a, const ListColumn &b) {
        return detail->objects.at(a.detailObject).rect.left() < detail->objects.at(b.detailObject).rect.left();
    });
    return columns;
}
