#pragma once

#include "StringPool.h"
#include "TextRanks.h"

#include <QByteArray>
#include <QVariant>

#include <unordered_map>
#include <vector>

// How one cell holds its value.
enum class CellKind : quint8 { Null, Integer, Real, Text, DateTime, Blob };

// The rows of a dataset, compactly: eight bytes and a kind per cell, texts shared
// through a pool, pictures kept aside. Rows are only ever appended; a dataset
// hides the rows it deletes.
class RowStore
{
public:
    // One cell as it stands, to put back exactly (a cancelled edit).
    struct Cell
    {
        CellKind kind = CellKind::Null;
        quint64 payload = 0;
        QString dateAsStored;
    };

    void reset(int columns);
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_columns ? int(m_kinds.size() / size_t(m_columns)) : 0; }

    // A new row of nulls; its number.
    int appendRow();

    CellKind kind(int row, int column) const { return m_kinds[index(row, column)]; }
    bool isNull(int row, int column) const { return kind(row, column) == CellKind::Null; }
    qint64 integer(int row, int column) const { return qint64(m_payload[index(row, column)]); }
    double real(int row, int column) const;
    quint32 textId(int row, int column) const { return quint32(m_payload[index(row, column)]); }
    const QString &text(int row, int column) const { return m_strings.at(textId(row, column)); }
    qint64 dateTime(int row, int column) const { return integer(row, column); }
    const QByteArray &blob(int row, int column) const { return m_blobs[m_payload[index(row, column)]]; }

    void setNull(int row, int column) { set(row, column, CellKind::Null, 0); }
    void setInteger(int row, int column, qint64 v) { set(row, column, CellKind::Integer, quint64(v)); }
    void setReal(int row, int column, double v);
    void setText(int row, int column, const QString &v) { set(row, column, CellKind::Text, m_strings.intern(v)); }
    void setTextUtf8(int row, int column, QByteArrayView v) { set(row, column, CellKind::Text, m_strings.intern(v)); }
    void setDateTime(int row, int column, qint64 v) { set(row, column, CellKind::DateTime, quint64(v)); }
    // A date read from the archive; 'asStored' is its text there, kept when it is
    // not the usual 'YYYY-MM-DD HH:MM:SS' (a date written without its time).
    void setStoredDate(int row, int column, qint64 v, QByteArrayView asStored);
    // The archive's text of a date cell read in another form; null otherwise.
    QString dateAsStored(int row, int column) const;
    void setBlob(int row, int column, const QByteArray &v);

    Cell cell(int row, int column) const;
    void setCell(int row, int column, const Cell &cell);

    // The cell as a variant: qlonglong, double, QString, QDateTime or QByteArray.
    QVariant value(int row, int column) const;
    const StringPool &strings() const { return m_strings; }
    // Changes whenever a row is added or a cell set, so that what is worked
    // out from the rows (the sort ranks) knows it is stale.
    quint64 version() const { return m_version; }
    // The archive's order of the texts of a column, kept until the rows change.
    const std::vector<qint32> &textRanks(int column) const { return m_textRanks.of(*this, column); }

private:
    size_t index(int row, int column) const { return size_t(row) * size_t(m_columns) + size_t(column); }
    void set(int row, int column, CellKind kind, quint64 payload);

    int m_columns = 0;
    std::vector<quint64> m_payload;
    std::vector<CellKind> m_kinds;
    StringPool m_strings;
    std::vector<QByteArray> m_blobs;
    // By cell index; rare, so kept aside rather than in every cell.
    std::unordered_map<size_t, QString> m_datesAsStored;
    quint64 m_version = 1;
    mutable TextRanks m_textRanks;
};
