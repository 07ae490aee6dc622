#pragma once

#include <QtGlobal>

#include <unordered_map>
#include <vector>

class RowStore;

// The rank of each text of a column in the archive's order, by text number:
// rows then sort by comparing numbers. Worked out once per column and kept
// until the rows change, so that sorting a list again by a title click does
// not compute a collation key for every distinct text each time.
class TextRanks
{
public:
    // The ranks of 'column' of 'store' (equal texts share a rank; -1 for a
    // text number the column does not hold).
    const std::vector<qint32> &of(const RowStore &store, int column);
    void clear() { m_columns.clear(); }

private:
    struct Column
    {
        quint64 version = 0;
        std::vector<qint32> ranks;
    };
    std::unordered_map<int, Column> m_columns;
};
