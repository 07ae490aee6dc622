#include "PageView.h"

#include "ReportDocument.h"
#include "ReportPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Anteprima"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

void PageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_page = 0;
    m_renderedPage = -1;
    updateScrollBars();
    viewport()->update();
    Q_EMIT pageChanged(m_page);
}

int PageView::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void PageView::setPage(int index)
{
    const int page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT pageChanged(m_page);
}

void PageView::setZoom(int percent)
{
    const int zoom = std::clamp(percent, minimumZoom, maximumZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    updateScrollBars();
    viewport()->update();
    Q_EMIT zoomChanged(m_zoom);
}

QSizeF PageView::sheetSizeAt(int percent) const
{
    if (!m_document)
        return QSizeF();
    const QSizeF mm = m_document->pageSize();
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
    const QSize sheet = sheetSize() + QSize(2 * desk, 2 * desk);
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, sheet.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, sheet.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

// The sheet is centred while it is smaller than the view, and scrolls when larger.
QPoint PageView::sheetOrigin() const
{
    const QSize sheet = sheetSize();
    const QSize room = viewport()->size();
    const int x = sheet.width() + 2 * desk < room.width() ? (room.width() - sheet.width()) / 2
                                                          : desk - horizontalScrollBar()->value();
    const int y = sheet.height() + 2 * desk < room.height() ? (room.height() - sheet.height()) / 2
                                                            : desk - verticalScrollBar()->value();
    return QPoint(x, y);
}

const QImage &PageView::renderedPage()
{
    if (m_renderedPage == m_page && m_renderedZoom == m_zoom)
        return m_rendered;
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(sheetSize()) * ratio).toSize();
    m_rendered = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_rendered.setDotsPerMeterX(qRound(logicalDpiX() * m_zoom / 100.0 * ratio / 0.0254));
    m_rendered.setDotsPerMeterY(qRound(logicalDpiY() * m_zoom / 100.0 * ratio / 0.0254));
    m_rendered.fill(Qt::white);
    {
        QPainter painter(&m_rendered);
        ReportPainter::paintPage(painter, *m_document, m_page);
    }
    m_rendered.setDevicePixelRatio(ratio);
    m_renderedPage = m_page;
    m_renderedZoom = m_zoom;
    return m_rendered;
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (pageCount() == 0)
        return;
    const QRect sheet(sheetOrigin(), sheetSize());
    painter.fillRect(sheet.translated(4, 4), QColor(0x50, 0x50, 0x50));
    painter.drawImage(sheet.topLeft(), renderedPage());
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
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
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            return setPage(0);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            return setPage(pageCount() - 1);
        break;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Ctrl and the wheel zoom; the wheel alone scrolls the page.
void PageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(m_zoom + (event->angleDelta().y() > 0 ? 10 : -10));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
