#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QMap>

class ReportDocument;

// The pages of a laid-out report on screen, one below the other on a grey desk
// as in a PDF viewer, at a zoom in per cent of their real size. The current page
// is the one at the top of the view; PgUp and PgDn go to the page before and
// after, Home and End to the first and last, Ctrl and the wheel zoom. Each page
// is drawn once per zoom and kept while it is near the view, so that scrolling
// does not paint it again. The document may still grow: pagesChanged() takes in
// the pages added since.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int minimumZoom = 10;
    static constexpr int maximumZoom = 400;
    // The grey around the sheets and between two of them, in pixels.
    static constexpr int desk = 16;

    explicit PageView(QWidget *parent = nullptr);

    // The document stays owned by the caller; nullptr shows an empty desk.
    void setDocument(const ReportDocument *document);
    // The document has more pages, or other ones.
    void pagesChanged();
    int pageCount() const;
    int page() const { return m_page; }
    void setPage(int index);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // The zooms at which a sheet fills the width, or the whole view.
    int pageWidthZoom() const;
    int wholePageZoom() const;
    // The sheet's size on screen at the present zoom, in pixels.
    QSize sheetSize() const;
    // Where a page's sheet lies in the viewport now.
    QRect sheetRect(int index) const;

Q_SIGNALS:
    void pageChanged(int index);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF sheetSizeAt(int percent) const;
    const QImage &renderedPage(int index);
    void updateScrollBars();
    void followScroll();
    int pageTop(int index) const;

    const ReportDocument *m_document = nullptr;
    int m_page = 0;
    int m_zoom = 100;
    QMap<int, QImage> m_rendered;
    int m_renderedZoom = -1;
};
