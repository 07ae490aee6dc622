#pragma once

#include "Field.h"

#include <QString>

#include <memory>
#include <vector>

class RowStore;

// A dataset's sort text ("Cognome DESC, Nome ASC"; ASC when not said), parsed
// against its fields and applied to a list of rows: stable, nulls first, texts
// in the archive's order (case ignored, accented letters beside their base).
class SortOrder
{
public:
    // Raises SqlError naming the text when a field is unknown or a word is wrong.
    SortOrder(const QString &text, const std::vector<std::unique_ptr<Field>> &fields);

    bool isEmpty() const { return m_keys.empty(); }
    void apply(std::vector<int> &rows, const RowStore &store) const;

private:
    struct Key
    {
        int column;
        bool descending;
    };
    std::vector<Key> m_keys;
};
