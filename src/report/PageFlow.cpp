#include "PageFlow.h"

#include "ReportError.h"

#include <QLocale>
#include <QMap>

#include <algorithm>
#include <utility>

namespace {

constexpr double epsilon = 1e-6;
// Less room than this between page header and footer leaves no page to print on.
constexpr double minimumBody = 10;

} // namespace

PageFlow::PageFlow(const PageSetup &page, const QString &templateFile, HeaderMaker header, double footerHeight,
                   std::optional<Band> columnHeader)
    : m_setup(page), m_templateFile(templateFile), m_header(std::move(header)), m_footerHeight(footerHeight),
      m_columnHeader(std::move(columnHeader))
{
}

void PageFlow::place(BodyLayout::Entry entry)
{
    if (!m_pageOpen || m_breakPending)
        startPage();
    m_breakPending = false;

    Band band = std::move(entry.band);
    for (;;) {
        const bool withHeader = entry.detail && m_columnHeader && !m_columnHeaderPlaced;
        const double header = withHeader ? m_columnHeader->height : 0;
        const double room = m_bodyBottom - m_cursor - header;
        const bool empty = pageIsEmpty();
        if (withHeader && empty)
            checkRoomBelowColumnHeader(band, room);
        if (band.height <= room + epsilon || (empty && room <= epsilon)) {
            if (withHeader)
                putColumnHeader();
            put(band);
            break;
        }
        if (entry.keepTogether && !empty) {
            startPage();
            continue;
        }
        double cut = cutOutsideGroups(band, room);
        if (empty && cut <= epsilon)
            cut = room;
        const auto [head, tail] = band.split(cut, empty);
        if (head.items.isEmpty()) {
            if (empty) {
                // Only empty room, taller than the page: nothing to carry over.
                put(band);
                break;
            }
            startPage();
            continue;
        }
        if (withHeader)
            putColumnHeader();
        put(head);
        if (tail.items.isEmpty())
            break;
        band = tail;
        startPage();
    }
    m_breakPending = entry.newPageAfter;
}

void PageFlow::finish()
{
    if (!m_pageOpen && m_pagesStarted == 0)
        startPage();
    if (m_pageOpen)
        m_done.append(std::move(m_page));
    m_page = {};
    m_pageOpen = false;
}

QVector<PageItem> PageFlow::takePage()
{
    return m_done.takeFirst();
}

void PageFlow::startPage()
{
    if (m_pageOpen)
        m_done.append(std::move(m_page));
    m_page = {};
    m_pageOpen = true;
    ++m_pagesStarted;
    const QRectF content = m_setup.contentRect();
    Band header = m_header(m_pagesStarted);
    header.translate(content.left(), content.top());
    m_page = std::move(header.items);
    m_bodyTop = content.top() + header.height;
    m_bodyBottom = content.bottom() - m_footerHeight;
    m_cursor = m_bodyTop;
    m_columnHeaderPlaced = false;
    if (m_bodyBottom - m_bodyTop < minimumBody)
        throw ReportError(QStringLiteral("Il modello di stampa \"%1\": l'intestazione e il piè di pagina non "
                                         "lasciano spazio sulla pagina per il resto del report.")
                              .arg(m_templateFile));
}

// On a page of its own the column header comes first again: a band whose top
// does not fit in the room below it would fit on no page, and forcing it there
// ends it past the body, clipped into the footer. The template is at fault,
// and says so.
void PageFlow::checkRoomBelowColumnHeader(const Band &band, double room) const
{
    if (band.height <= room + epsilon)
        return;
    double needed = 0;
    for (const PageItem &item : band.split(std::max(room, 0.0), true).first.items)
        needed = std::max(needed, item.rect.bottom());
    if (needed <= std::max(room, 0.0) + epsilon)
        return;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const auto mm = [&](double value) -> QString { return italian.toString(value, 'f', 1) + QStringLiteral(" mm"); };
    throw ReportError(QStringLiteral("Il modello di stampa \"%1\": sotto l'intestazione delle colonne, alta %2, "
                                     "restano sulla pagina %3 per le righe, e l'inizio di una riga ne vuole %4: "
                                     "nessuna riga si stamperebbe intera. Ridurre l'intestazione delle colonne (o "
                                     "quella della pagina, o il piè di pagina).")
                          .arg(m_templateFile, mm(m_columnHeader->height), mm(std::max(room, 0.0)), mm(needed)));
}

bool PageFlow::pageIsEmpty() const
{
    return m_cursor <= m_bodyTop + epsilon;
}

// Places a band at the cursor; whatever would reach past the body (only what
// could not go anywhere else) is clipped to it.
void PageFlow::put(const Band &band)
{
    const QRectF content = m_setup.contentRect();
    const QRectF body(0, m_bodyTop, m_setup.sheetSize().width(), m_bodyBottom - m_bodyTop);
    for (PageItem item : band.items) {
        item.translate(content.left(), m_cursor);
        if (item.rect.bottom() > m_bodyBottom + epsilon)
            item.clip = item.clip.isNull() ? body : item.clip.intersected(body);
        m_page.append(std::move(item));
    }
    m_cursor += band.height;
}

void PageFlow::putColumnHeader()
{
    put(*m_columnHeader);
    m_columnHeaderPlaced = true;
}

// Where a band that does not fit is cut: never across a group kept together,
// and never so that a group begins the next page alone (a signature, a seal, a
// slip with nothing of the document above it): the last two lines of the text
// the group follows go along with it.
double PageFlow::cutOutsideGroups(const Band &band, double room)
{
    QMap<int, std::pair<double, double>> spans;
    for (const PageItem &item : band.items) {
        const int group = item.keepGroup;
        if (group < 0)
            continue;
        auto span = spans.find(group);
        if (span == spans.end())
            spans.insert(group, {item.rect.top(), item.rect.bottom()});
        else
            *span = {std::min(span->first, item.rect.top()), std::max(span->second, item.rect.bottom())};
    }
    double cut = room;
    for (bool moved = !spans.isEmpty(); moved;) {
        moved = false;
        for (const auto &[top, bottom] : std::as_const(spans)) {
            if (bottom <= cut + epsilon)
                continue;
            const bool crossed = top < cut - epsilon;
            if (!crossed && !leadsTail(band, cut, top))
                continue;
            const double before = std::min(top, withLinesAbove(band, top));
            if (before < cut - epsilon) {
                cut = before;
                moved = true;
            }
        }
    }
    return cut;
}

// Whether nothing outside the groups lies between the cut and a group's top,
// so that the group would be the first thing of the next page.
bool PageFlow::leadsTail(const Band &band, double cut, double groupTop)
{
    for (const PageItem &item : band.items)
        if (item.keepGroup < 0 && item.rect.top() >= cut - epsilon && item.rect.top() < groupTop - epsilon)
            return false;
    return true;
}

// The top of the last two lines of the text that ends right above `top`, or
// `top` when no text ends there.
double PageFlow::withLinesAbove(const Band &band, double top)
{
    const PageItem *above = nullptr;
    for (const PageItem &item : band.items)
        if (item.kind() == ObjectKind::Text && item.keepGroup < 0 && item.lineCount > 0 && item.rect.bottom() <= top + epsilon
            && (!above || item.rect.bottom() > above->rect.bottom()))
            above = &item;
    if (!above)
        return top;
    const int line = above->firstLine + std::max(0, above->lineCount - 2);
    return above->rect.top() + above->lineTop(line);
}
