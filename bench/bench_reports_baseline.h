#pragma once

#include "PageSetup.h"
#include "ReportObject.h"
#include "TemplateFont.h"

#include <QImage>
#include <QString>
#include <QVector>

class ReportDataSet;
class ReportTemplate;

// The bare baseline of the report benchmark: the texts of a template's detail,
// for every row of the data, painted straight onto QPdfWriter with QPainter's
// own text drawing, in the template's fonts and widths, with nothing of the
// report engine in between. What a report costs beyond this is the engine's.
//
// A list prints one line per cell, elided at the cell's width, the rows one
// below the other between the page header and footer the template reserves; a
// letter prints its texts wrapped in their rectangles, its lines, the picture
// of its page header and its page number, one letter a page.
class BaselinePaint
{
public:
    enum class Kind { List, Letter };

    // The texts of every detail object for every row are made here, before the
    // clock runs; `picture` is what a letter's page header shows.
    BaselinePaint(const ReportTemplate &report, const ReportDataSet &data, Kind kind, const QImage &picture = QImage());

    // Paints the prepared texts into a PDF file; the number of pages written.
    int paint(const QString &fileName) const;

private:
    struct Cell
    {
        QRectF rect;
        TemplateFont font;
        TextAlign align = TextAlign::Left;
        QColor color;
    };

    void paintList(class QPainter &painter, class QPdfWriter &writer) const;
    void paintLetters(QPainter &painter, QPdfWriter &writer) const;
    int flags(const Cell &cell) const;

    Kind m_kind;
    PageSetup m_page;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    double m_rowHeight = 0;
    QVector<Cell> m_cells;
    QVector<QLineF> m_lines;
    QRectF m_pictureRect;
    QImage m_picture;
    // Row after row, one text per cell.
    QVector<QStringList> m_rows;
};
