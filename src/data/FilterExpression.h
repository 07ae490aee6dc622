#pragma once

#include "Field.h"

#include <QString>

#include <memory>
#include <vector>

class RowStore;

// A dataset filter, compiled once and tried on rows in memory. The language:
//   Campo = 'testo'   Campo <> 12   Data >= #12/25/2024#   Annullato = false
//   Cognome like 'ROS*'   (Campo = 'a' or Campo = 'b') and not Campo is null
// with = <> < > <= >=, like (wild cards * and % anywhere), is [not] null, and,
// or, not and parentheses. Field names ignore case; texts compare ignoring case
// as the archive does; dates are month/day/year between '#'; true, false and
// numbers compare with yes/no fields. A cell that is null satisfies nothing but
// "is null".
class FilterExpression
{
public:
    struct Node;

    // Raises SqlError naming the filter and the position when it is malformed.
    FilterExpression(const QString &text, const std::vector<std::unique_ptr<Field>> &fields);
    ~FilterExpression();

    bool matches(const RowStore &rows, int row) const;

private:
    std::unique_ptr<Node> m_root;
};
