/*
 * Shows a ReportDocument as one vertical strip of sheets and turns scrolling, keys and zoom into a
 * current page. The scroll bars hold the position: sheetRect(), followScroll() and the painting
 * read it back from them, with pageTop() giving each sheet's place in the strip. Painting draws
 * just the sheets that can meet the viewport, from images that renderedPage() keeps for one zoom
 * at a time. After the document changes, pagesChanged() must be called, because it drops those
 * images and works out the scroll ranges again.
 */
#include "PageView.h"

#include "ReportDocument.h"
#include "ReportPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Pages drawn and kept: those on screen and a few around them.
constexpr int keptPages = 8;

} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Anteprima"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() fills the whole viewport with grey itself, so a background fill before it would
    // be wasted.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void PageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_page = 0;
    // The images are keyed by page index alone, so those of the former document would pass for
    // pages of the new one.
    m_rendered.clear();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT pageChanged(m_page);
}

void PageView::pagesChanged()
{
    // Pages already drawn may have changed too: their footers print the final count.
    m_rendered.clear();
    // Remembered before the ranges change: a shorter range can move the scroll bar, and
    // followScroll() would then alter m_page.
    const int page = m_page;
    updateScrollBars();
    if (page >= pageCount())
        setPage(pageCount() - 1);
    viewport()->update();
    Q_EMIT pageChanged(m_page);
}

int PageView::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

int PageView::pageTop(int index) const
{
    return desk + index * (sheetSize().height() + desk);
}

void PageView::setPage(int index)
{
    const int page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // Stops one desk above the sheet. Near the end the scroll bar may not reach that far and
    // followScroll() may pick an earlier page, so m_page is set explicitly afterwards.
    verticalScrollBar()->setValue(pageTop(page) - desk);
    if (page != m_page) {
        m_page = page;
        Q_EMIT pageChanged(m_page);
    }
}

void PageView::setZoom(int percent)
{
    const int zoom = std::clamp(percent, minimumZoom, maximumZoom);
    if (zoom == m_zoom)
        return;
    // The new range may scroll the view and change m_page on the way, so the page is kept aside
    // and put back at the top.
    const int page = m_page;
    m_zoom = zoom;
    updateScrollBars();
    verticalScrollBar()->setValue(pageTop(page) - desk);
    m_page = page;
    viewport()->update();
    Q_EMIT zoomChanged(m_zoom);
}

QSizeF PageView::sheetSizeAt(int percent) const
{
    if (!m_document)
        return QSizeF();
    const QSizeF mm = m_document->pageSize();
    // Millimetres to inches to pixels: 210 mm at 96 dpi and 100% give 210 / 25.4 * 96 = 793.7,
    // which sheetSize() rounds to 794.
    const double scale = percent / 100.0 / 25.4;
    return QSizeF(mm.width() * logicalDpiX() * scale, mm.height() * logicalDpiY() * scale);
}

QSize PageView::sheetSize() const
{
    return sheetSizeAt(m_zoom).toSize();
}

int PageView::pageWidthZoom() const
{
    const QSizeF full = sheetSizeAt(100);
    if (full.isEmpty())
        return m_zoom;
    // Truncated, so that the sheet does not outgrow the view: 1000 pixels less two desks leave
    // 968, and 96800 / 793.7 gives 121%.
    return std::clamp(int((viewport()->width() - 2 * desk) * 100 / full.width()), minimumZoom, maximumZoom);
}

int PageView::wholePageZoom() const
{
    const QSizeF full = sheetSizeAt(100);
    if (full.isEmpty())
        return m_zoom;
    const double across = (viewport()->width() - 2 * desk) * 100 / full.width();
    const double down = (viewport()->height() - 2 * desk) * 100 / full.height();
    return std::clamp(int(std::min(across, down)), minimumZoom, maximumZoom);
}

void PageView::updateScrollBars()
{
    const QSize sheet = sheetSize();
    const QSize room = viewport()->size();
    // The top of the page after the last one is the strip's full height, including the desk below:
    // three sheets of 1123 pixels give 16 + 3 * 1139 = 3433.
    const int height = pageCount() > 0 ? pageTop(pageCount()) : 0;
    horizontalScrollBar()->setRange(0, std::max(0, sheet.width() + 2 * desk - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, height - room.height()));
    verticalScrollBar()->setPageStep(room.height());
}

// A sheet is centred across while it is narrower than the view, and scrolls when wider.
QRect PageView::sheetRect(int index) const
{
    const QSize sheet = sheetSize();
    const QSize room = viewport()->size();
    const int x = sheet.width() + 2 * desk < room.width() ? (room.width() - sheet.width()) / 2
                                                          : desk - horizontalScrollBar()->value();
    return QRect(QPoint(x, pageTop(index) - verticalScrollBar()->value()), sheet);
}

// The current page is the one that fills the top of the view.
void PageView::followScroll()
{
    if (pageCount() == 0)
        return;
    const int step = sheetSize().height() + desk;
    // The next page becomes current once about two thirds of this one have scrolled off: with a
    // step of 1139, at 760, since 760 + 379 = 1139.
    const int page = std::clamp((verticalScrollBar()->value() + step / 3) / std::max(1, step), 0, pageCount() - 1);
    if (page != m_page) {
        m_page = page;
        Q_EMIT pageChanged(m_page);
    }
}

void PageView::scrollContentsBy(int, int)
{
    followScroll();
    viewport()->update();
}

// The reference points into m_rendered and may dangle after the next call, which can clear or
// evict images; use it at once.
const QImage &PageView::renderedPage(int index)
{
    if (m_renderedZoom != m_zoom) {
        m_rendered.clear();
        m_renderedZoom = m_zoom;
    }
    auto found = m_rendered.find(index);
    if (found != m_rendered.end())
        return found.value();
    // Pages far from this one make room.
    while (m_rendered.size() >= keptPages) {
        // Keys are sorted, so the farthest page is at one end: with 0 to 7 kept and 8 wanted, page
        // 0 goes.
        const int first = m_rendered.firstKey();
        const int last = m_rendered.lastKey();
        m_rendered.remove(std::abs(first - index) > std::abs(last - index) ? first : last);
    }
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(sheetSize()) * ratio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(logicalDpiX() * m_zoom / 100.0 * ratio / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() * m_zoom / 100.0 * ratio / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter::paintPage(painter, *m_document, index);
    }
    // Set only after painting: a ratio set earlier would make the painter scale its coordinates,
    // on top of the resolution already set above.
    image.setDevicePixelRatio(ratio);
    return m_rendered.insert(index, image).value();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const int step = sheetSize().height() + desk;
    if (pageCount() == 0 || step <= 0)
        return;
    const int scroll = verticalScrollBar()->value();
    // With a step of 1139, a scroll of 1200 and a view 800 high, both divisions give 1, so one
    // sheet is drawn.
    const int first = std::clamp((scroll - desk) / step, 0, pageCount() - 1);
    const int last = std::clamp((scroll + viewport()->height()) / step, 0, pageCount() - 1);
    for (int index = first; index <= last; ++index) {
        const QRect sheet = sheetRect(index);
        painter.fillRect(sheet.translated(4, 4), QColor(0x50, 0x50, 0x50));
        painter.drawImage(sheet.topLeft(), renderedPage(index));
        painter.setPen(QColor(0x30, 0x30, 0x30));
        // A one-pixel outline falls one pixel beyond the rectangle at right and bottom, hence the
        // adjustment.
        painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: setPage(m_page + 1); return;
    case Qt::Key_PageUp: setPage(m_page - 1); return;
    case Qt::Key_Home: setPage(0); return;
    case Qt::Key_End: setPage(pageCount() - 1); return;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Ctrl and the wheel zoom; the wheel alone scrolls through the pages.
void PageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(m_zoom + (event->angleDelta().y() > 0 ? 10 : -10));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
