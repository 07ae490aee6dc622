/*
 * Turns the collation order of a column's texts into plain integers, cached per column. A stale
 * entry is recomputed whole: collect the distinct text numbers, build one key each, sort indexes,
 * then number them.
 */
#include "TextRanks.h"

#include "ItalianText.h"
#include "RowStore.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

namespace {

std::vector<qint32> computeRanks(const RowStore &store, int column)
{
    const StringPool &strings = store.strings();
    std::vector<qint32> ranks(size_t(strings.size()), -1);
    std::vector<quint32> ids;
    for (int row = 0; row < store.rowCount(); ++row) {
        if (store.kind(row, column) != CellKind::Text)
            continue;
        const quint32 id = store.textId(row, column);
        // -1 means not seen yet; the 0 is a provisional mark that keeps each number in ids once.
        if (ranks[id] == -1) {
            ranks[id] = 0;
            ids.push_back(id);
        }
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(ids.size());
    for (quint32 id : ids)
        keys.push_back(ItalianText::sortKey(strings.at(id)));
    std::vector<int> order(ids.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    qint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises only when the key changes: sorted keys A, A, B give 0, 0, 1.
        if (i > 0 && keys[size_t(order[i - 1])].compare(keys[size_t(order[i])]) != 0)
            ++rank;
        ranks[ids[size_t(order[i])]] = rank;
    }
    return ranks;
}

} // namespace

const std::vector<qint32> &TextRanks::of(const RowStore &store, int column)
{
    Column &cached = m_columns[column];
    // The size is compared too, because callers index the ranks by text number and the vector must
    // cover the whole pool.
    if (cached.version != store.version() || cached.ranks.size() != size_t(store.strings().size())) {
        cached.ranks = computeRanks(store, column);
        cached.version = store.version();
    }
    return cached.ranks;
}
