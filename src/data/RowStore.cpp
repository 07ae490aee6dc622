/*
 * Keeps a dataset's cells in two flat arrays, the 64-bit payloads and the kinds, which grow
 * together and share one index. A text's payload is its id in the string pool and a picture's its
 * position in m_blobs. The setters end in set(), which drops a date text kept for the cell and
 * moves the version on; code that keeps such a text therefore does it after set().
 */
#include "RowStore.h"

#include "DateValue.h"

#include <cstring>

void RowStore::reset(int columns)
{
    m_columns = columns;
    m_payload.clear();
    m_kinds.clear();
    m_strings.clear();
    m_blobs.clear();
    m_datesAsStored.clear();
    m_textRanks.clear();
    // The version goes on from its old value, so ranks worked out for the former rows cannot pass
    // for fresh.
    ++m_version;
}

int RowStore::appendRow()
{
    // Taken before the arrays grow: with 3 columns and 6 cells the new row is 2, at indexes 6 to
    // 8.
    const int row = rowCount();
    ++m_version;
    m_payload.resize(m_payload.size() + size_t(m_columns), 0);
    m_kinds.resize(m_kinds.size() + size_t(m_columns), CellKind::Null);
    return row;
}

double RowStore::real(int row, int column) const
{
    double v;
    const quint64 bits = m_payload[index(row, column)];
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void RowStore::setReal(int row, int column, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    set(row, column, CellKind::Real, bits);
}

void RowStore::setBlob(int row, int column, const QByteArray &v)
{
    // A replaced picture stays in m_blobs until reset(): payloads are positions, and a Cell saved
    // earlier may still point to it.
    m_blobs.push_back(v);
    set(row, column, CellKind::Blob, m_blobs.size() - 1);
}

void RowStore::setStoredDate(int row, int column, qint64 v, QByteArrayView asStored)
{
    setDateTime(row, column, v);
    // Only the length is compared: "2024-05-01" has 10 characters instead of 19, so it is kept.
    if (asStored.size() != qsizetype(sizeof "YYYY-MM-DD HH:MM:SS" - 1))
        m_datesAsStored[index(row, column)] = QString::fromLatin1(asStored);
}

QString RowStore::dateAsStored(int row, int column) const
{
    if (m_datesAsStored.empty())
        return QString();
    const auto found = m_datesAsStored.find(index(row, column));
    return found == m_datesAsStored.end() ? QString() : found->second;
}

RowStore::Cell RowStore::cell(int row, int column) const
{
    const size_t i = index(row, column);
    return {m_kinds[i], m_payload[i], dateAsStored(row, column)};
}

void RowStore::setCell(int row, int column, const Cell &cell)
{
    set(row, column, cell.kind, cell.payload);
    if (!cell.dateAsStored.isNull())
        m_datesAsStored[index(row, column)] = cell.dateAsStored;
}

void RowStore::set(int row, int column, CellKind kind, quint64 payload)
{
    const size_t i = index(row, column);
    // The emptiness test spares a hash lookup per cell in the usual case.
    if (!m_datesAsStored.empty())
        m_datesAsStored.erase(i);
    m_kinds[i] = kind;
    m_payload[i] = payload;
    ++m_version;
}

QVariant RowStore::value(int row, int column) const
{
    switch (kind(row, column)) {
    case CellKind::Null: return {};
    case CellKind::Integer: return integer(row, column);
    case CellKind::Real: return real(row, column);
    case CellKind::Text: return text(row, column);
    case CellKind::DateTime: return DateValue::toDateTime(dateTime(row, column));
    case CellKind::Blob: return blob(row, column);
    }
    return {};
}
