#pragma once

#include "BodyLayout.h"
#include "PageSetup.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

// Stacks the bands of a report on pages. Each page starts with its page header;
// the page footer's room is reserved at the bottom before anything is placed,
// so nothing runs into it; the column header comes before the first detail of
// every page that has detail rows. A band that does not fit in the room left
// moves whole to the next page when it keeps together (and fits on a page),
// otherwise it is split between two lines of text.
class PageFlow
{
public:
    // The page header laid out for a page number (from 1).
    using HeaderMaker = std::function<Band(int page)>;

    PageFlow(const PageSetup &page, const QString &templateFile, HeaderMaker header, double footerHeight,
             std::optional<Band> columnHeader);

    void place(const BodyLayout::Entry &entry);
    // The pages, each with its header and body items (not yet the footer).
    QVector<QVector<PageItem>> finish();

private:
    void startPage();
    bool pageIsEmpty() const;
    void put(const Band &band);
    void putColumnHeader();

    PageSetup m_page;
    QString m_templateFile;
    HeaderMaker m_header;
    double m_footerHeight;
    std::optional<Band> m_columnHeader;

    QVector<QVector<PageItem>> m_pages;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_cursor = 0;
    bool m_columnHeaderPlaced = false;
    bool m_breakPending = false;
};
