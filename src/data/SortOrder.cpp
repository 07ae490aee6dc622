/*
 * Parses a sort text into keys of column and direction, then orders a list of row numbers by them.
 * For each key apply() first reduces the rows' cells to SortValues, so that the comparisons during
 * the sort touch only numbers and never the store. Texts take part through their rank in the
 * store's order.
 */
#include "SortOrder.h"

#include "RowStore.h"
#include "SqlError.h"

#include <algorithm>

namespace {

// One row's value in one sort column, reduced to something quick to compare.
struct SortValue
{
    qint8 order = 0; // null, number, text, picture: in that order
    qint64 integer = 0;
    double real = 0;
    bool isReal = false;
};

// Two integers are compared as integers, since a double cannot tell apart all those beyond 2^53.
// When either side is real both become doubles: 2 against 2.5 gives -1.
int compare(const SortValue &a, const SortValue &b)
{
    if (a.order != b.order)
        return a.order < b.order ? -1 : 1;
    if (a.isReal || b.isReal) {
        const double x = a.isReal ? a.real : double(a.integer);
        const double y = b.isReal ? b.real : double(b.integer);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return a.integer < b.integer ? -1 : (b.integer < a.integer ? 1 : 0);
}

std::vector<SortValue> sortValues(const std::vector<int> &rows, const RowStore &store, int column)
{
    // The ranks are indexed by text id, not by row: rows that share a pooled text share its rank.
    const std::vector<qint32> &ranks = store.textRanks(column);
    std::vector<SortValue> values(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SortValue &v = values[i];
        const int row = rows[i];
        switch (store.kind(row, column)) {
        case CellKind::Null: break;
        case CellKind::Integer:
        case CellKind::DateTime:
            v.order = 1;
            v.integer = store.integer(row, column);
            break;
        case CellKind::Real:
            v.order = 1;
            v.isReal = true;
            v.real = store.real(row, column);
            break;
        case CellKind::Text:
            v.order = 2;
            v.integer = ranks[store.textId(row, column)];
            break;
        case CellKind::Blob:
            v.order = 3;
            // Pictures are ordered by their size in bytes; two of the same size count as equal.
            v.integer = store.blob(row, column).size();
            break;
        }
    }
    return values;
}

} // namespace

SortOrder::SortOrder(const QString &text, const std::vector<std::unique_ptr<Field>> &fields)
{
    // Empty parts are skipped, so an empty text or a trailing comma adds no key.
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList words = part.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // For "[Cognome] desc" the name becomes Cognome and the direction DESC; the field is then
        // sought ignoring case.
        QString name = words[0];
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto &f) { return f->name().compare(name, Qt::CaseInsensitive) == 0; });
        if (field == fields.end())
            throw SqlError(QStringLiteral("Ordinamento non valido «%1»: il campo «%2» non esiste.").arg(text, name));
        const QString direction = words.size() > 1 ? words[1].toUpper() : QStringLiteral("ASC");
        if (words.size() > 2 || (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")))
            throw SqlError(QStringLiteral("Ordinamento non valido «%1»: dopo il campo va ASC o DESC.").arg(text));
        m_keys.push_back({(*field)->index(), direction == QLatin1String("DESC")});
    }
}

void SortOrder::apply(std::vector<int> &rows, const RowStore &store) const
{
    if (m_keys.empty() || rows.size() < 2)
        return;
    // values[k][p] belongs to key k and to the row at position p of the list, not to row number p.
    std::vector<std::vector<SortValue>> values;
    for (const Key &key : m_keys)
        values.push_back(sortValues(rows, store, key.column));
    std::vector<int> positions(rows.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = int(i);
    // A later key is looked at only when the earlier ones tie. Descending turns the comparison
    // round, which puts nulls last, while full ties still keep the order they came in.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        for (size_t k = 0; k < m_keys.size(); ++k) {
            const int c = compare(values[k][size_t(a)], values[k][size_t(b)]);
            if (c != 0)
                return m_keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    // Positions are turned back into row numbers: rows {4, 7, 9} with positions {2, 0, 1} become
    // {9, 4, 7}.
    std::vector<int> sorted(rows.size());
    for (size_t i = 0; i < positions.size(); ++i)
        sorted[i] = rows[size_t(positions[i])];
    rows.swap(sorted);
}
