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
// otherwise it is split between two lines of text. Each page is handed over as
// soon as the next one starts, so that pages can be painted while the flow goes on.
class PageFlow
{
public:
    // The page header laid out for a page number (from 1).
    using HeaderMaker = std::function<Band(int page)>;

    PageFlow(const PageSetup &page, const QString &templateFile, HeaderMaker header, double footerHeight,
             std::optional<Band> columnHeader);

    void place(BodyLayout::Entry entry);
    // Ends the flow: the last page is complete too (an empty page when nothing
    // was placed).
    void finish();
    // A complete page is waiting to be taken.
    bool hasPage() const { return !m_done.isEmpty(); }
    // The first complete page not yet taken, with its header and body items
    // (not yet the footer).
    QVector<PageItem> takePage();

private:
    void startPage();
    void checkRoomBelowColumnHeader(const Band &band, double room) const;
    bool pageIsEmpty() const;
    void put(const Band &band);
    void putColumnHeader();
    static double cutOutsideGroups(const Band &band, double room);
    static bool leadsTail(const Band &band, double cut, double groupTop);
    static double withLinesAbove(const Band &band, double top);

    PageSetup m_setup;
    QString m_templateFile;
    HeaderMaker m_header;
    double m_footerHeight;
    std::optional<Band> m_columnHeader;

    QList<QVector<PageItem>> m_done;
    QVector<PageItem> m_page;
    bool m_pageOpen = false;
    int m_pagesStarted = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_cursor = 0;
    bool m_columnHeaderPlaced = false;
    bool m_breakPending = false;
};
