#pragma once

#include <QAbstractScrollArea>
#include <QImage>

class ReportDocument;

// One page of a laid-out report on screen, as a sheet on a grey desk, at a zoom
// in per cent of its real size. The page is drawn once per page and zoom and
// kept, so that scrolling does not paint it again.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int minimumZoom = 10;
    static constexpr int maximumZoom = 400;

    explicit PageView(QWidget *parent = nullptr);

    // The document stays owned by the caller; nullptr shows an empty desk.
    void setDocument(const ReportDocument *document);
    int pageCount() const;
    int page() const { return m_page; }
    void setPage(int index);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // The zooms at which the sheet fills the width, or the whole view.
    int pageWidthZoom() const;
    int wholePageZoom() const;
    // The sheet's size on screen at the present zoom, in pixels.
    QSize sheetSize() const;

Q_SIGNALS:
    void pageChanged(int index);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    static constexpr int desk = 16;

    QSizeF sheetSizeAt(int percent) const;
    const QImage &renderedPage();
    void updateScrollBars();
    QPoint sheetOrigin() const;

    const ReportDocument *m_document = nullptr;
    int m_page = 0;
    int m_zoom = 100;
    QImage m_rendered;
    int m_renderedPage = -1;
    int m_renderedZoom = -1;
};
