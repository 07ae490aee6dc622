#pragma once

#include <QString>

// The columns of a grid as the layout helpers see them: a field name, a title
// and a width in pixels each, in the order the user sees them. The widget grid
// implements it; the data layer never sees the widget.
class GridColumns
{
public:
    virtual ~GridColumns() = default;

    virtual int columnCount() const = 0;
    // Column k (from 0) in display order.
    virtual QString columnField(int k) const = 0;
    virtual QString columnTitle(int k) const = 0;
    virtual int columnPixels(int k) const = 0;

    virtual void clearColumns() = 0;
    // A new column after the present ones.
    virtual void addColumn(const QString &field, const QString &title, int width) = 0;
};
