/*
 * Turns a report template and its rows into a PDF using only QPainter calls on a QPdfWriter. The
 * constructor does the preparation: it measures the template's bands, collects the detail cells
 * and lines, and formats a text for each cell of each row. paint() then opens the file and hands
 * over to the list or the letter painter, which only read what was prepared. Geometry stays in
 * millimetres throughout and passes through dots() at the moment of drawing.
 */
#include "bench_reports_baseline.h"

#include "ReportDataSet.h"
#include "ReportTemplate.h"
#include "ValueFormatter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double dotsPerInch = 1200;

// Millimetres to the writer's units: 25.4 mm give 1200 dots. It holds only while the writer's
// resolution is dotsPerInch, which paint() sets.
double dots(double mm)
{
    return mm * dotsPerInch / 25.4;
}

QRectF dots(const QRectF &mm)
{
    return QRectF(dots(mm.left()), dots(mm.top()), dots(mm.width()), dots(mm.height()));
}

QFont fontOf(const TemplateFont &declared)
{
    QFont font(declared.family);
    // Stays in points, with no dots() conversion: the painter scales the font to the resolution of
    // the writer.
    font.setPointSizeF(declared.pointSize);
    font.setBold(declared.bold);
    font.setItalic(declared.italic);
    font.setUnderline(declared.underline);
    return font;
}

// The text of an object for a row, as plain as the template writes it.
QString textOf(const ReportObject &object, const ReportDataSet &data, int row)
{
    QString text;
    for (const TextPiece &piece : object.pieces) {
        switch (piece.kind) {
        case TextPiece::Kind::Literal:
            text += piece.literal;
            break;
        case TextPiece::Kind::LineBreak:
            text += QLatin1Char('\n');
            break;
        case TextPiece::Kind::Field:
            if (piece.placeholder.source == Placeholder::Source::Field) {
                const int column = data.columnIndex(piece.placeholder.name);
                text += ValueFormatter::format(data.value(row, column), data.columnType(column), piece.placeholder.formats);
            } else {
                // A placeholder that is not a data field gets this fixed text, put through the
                // piece's own formats, so the data is not consulted for it.
                text += ValueFormatter::format(QStringLiteral("18/12/2026"), ReportDataSet::ColumnType::Text,
                                               piece.placeholder.formats);
            }
            break;
        }
    }
    return text;
}

// Height in millimetres that a band takes: 0 when the template lacks it, the declared height when
// fixed, otherwise the bottom edge of its lowest object. With objects ending at 4 and 6.5, an
// automatic band measures 6.5.
double sectionHeight(const ReportTemplate &report, SectionKind kind)
{
    const ReportSection *section = report.body().section(kind);
    if (!section)
        return 0;
    if (!section->autoHeight)
        return section->height;
    double bottom = 0;
    for (const ReportObject &object : section->objects)
        bottom = std::max(bottom, object.rect.bottom());
    return bottom;
}

} // namespace

BaselinePaint::BaselinePaint(const ReportTemplate &report, const ReportDataSet &data, Kind kind, const QImage &picture)
    : m_kind(kind), m_page(report.page()), m_picture(picture)
{
    const QRectF content = m_page.contentRect();
    // The header bands are stacked from the top of the content: a content top of 10, a page header
    // of 30 and a column header of 8 put the first row at 48.
    m_bodyTop = content.top() + sectionHeight(report, SectionKind::PageHeader)
        + sectionHeight(report, SectionKind::ColumnHeader);
    m_bodyBottom = content.bottom() - sectionHeight(report, SectionKind::PageFooter);
    m_rowHeight = sectionHeight(report, SectionKind::Detail);
    const ReportSection *detail = report.body().section(SectionKind::Detail);
    QVector<const ReportObject *> texts;
    for (const ReportObject &object : detail->objects) {
        // Lines and cells are shifted by the left margin only. Their vertical position stays
        // relative to the row, and the painters add the row's top.
        if (object.kind == ObjectKind::Line)
            m_lines.append(object.line.translated(content.left(), 0));
        if (object.kind != ObjectKind::Text)
            continue;
        // Grows in step with m_cells, so that text c of a row belongs to cell c. Both painters
        // rely on this shared index.
        texts.append(&object);
        const TemplateFont *font = report.font(object.fontId);
        m_cells.append({object.rect.translated(content.left(), 0), font ? *font : report.fonts().first(), object.align,
                        object.color});
    }
    if (const ReportSection *header = report.body().section(SectionKind::PageHeader)) {
        for (const ReportObject &object : header->objects) {
            if (object.kind == ObjectKind::Subreport)
                m_pictureRect = QRectF(content.topLeft() + object.rect.topLeft(), QSizeF(26, 26));
        }
    }
    for (int row = 0; row < data.rowCount(); ++row) {
        QStringList cells;
        for (const ReportObject *object : std::as_const(texts))
            cells.append(textOf(*object, data, row));
        m_rows.append(cells);
    }
}

// Letters wrap inside the cell, while a list cell stays on one line, where a line break from
// textOf() shows as a space.
int BaselinePaint::flags(const Cell &cell) const
{
    int flags = m_kind == Kind::Letter ? Qt::TextWordWrap : Qt::TextSingleLine;
    switch (cell.align) {
    case TextAlign::Left: return flags | Qt::AlignLeft | Qt::AlignTop;
    case TextAlign::Center: return flags | Qt::AlignHCenter | Qt::AlignTop;
    case TextAlign::Right: return flags | Qt::AlignRight | Qt::AlignTop;
    case TextAlign::Justify: return flags | Qt::AlignJustify | Qt::AlignTop;
    }
    return flags;
}

int BaselinePaint::paint(const QString &fileName) const
{
    QPdfWriter writer(fileName);
    // Resolution and layout come before the painter starts, because the first page begins with it.
    writer.setResolution(int(dotsPerInch));
    writer.setPageLayout(m_page.pageLayout());
    QPainter painter(&writer);
    if (m_kind == Kind::List)
        paintList(painter, writer);
    else
        paintLetters(painter, writer);
    painter.end();
    return m_kind == Kind::Letter ? int(m_rows.size()) : 0;
}

void BaselinePaint::paintList(QPainter &painter, QPdfWriter &writer) const
{
    QVector<QFont> fonts;
    for (const Cell &cell : m_cells)
        fonts.append(fontOf(cell.font));
    double top = m_bodyTop;
    for (const QStringList &row : m_rows) {
        // A row moves to a new page unless it fits whole. With a body from 30 to 280 and rows of
        // 5, the fiftieth ends exactly at 280 and stays; the next would reach 285 and breaks.
        if (top + m_rowHeight > m_bodyBottom) {
            writer.newPage();
            top = m_bodyTop;
        }
        for (int c = 0; c < m_cells.size(); ++c) {
            const Cell &cell = m_cells.at(c);
            painter.setFont(fonts.at(c));
            painter.setPen(cell.color);
            const QRectF rect = dots(cell.rect.translated(0, top));
            // The metrics are those of the font just set, measured on the writer, so they are in
            // dots like the rectangle's width.
            const QString shown = painter.fontMetrics().elidedText(row.at(c), Qt::ElideRight, int(rect.width()));
            painter.drawText(rect, flags(cell), shown);
        }
        for (const QLineF &line : m_lines) {
            // A quarter point taken through millimetres: about 0.088 mm, or 4.17 dots.
            painter.setPen(QPen(Qt::gray, dots(0.25 * 25.4 / 72)));
            painter.drawLine(QLineF(dots(line.x1()), dots(line.y1() + top), dots(line.x2()), dots(line.y2() + top)));
        }
        top += m_rowHeight;
    }
}

void BaselinePaint::paintLetters(QPainter &painter, QPdfWriter &writer) const
{
    QVector<QFont> fonts;
    for (const Cell &cell : m_cells)
        fonts.append(fontOf(cell.font));
    const QFont footer(QStringLiteral("Liberation Sans"), 7);
    const QRectF content = m_page.contentRect();
    for (int page = 0; page < m_rows.size(); ++page) {
        // The writer already starts with an open page, so the first letter must not ask for one.
        if (page > 0)
            writer.newPage();
        if (!m_picture.isNull())
            painter.drawImage(dots(m_pictureRect), m_picture);
        const QStringList &row = m_rows.at(page);
        for (int c = 0; c < m_cells.size(); ++c) {
            const Cell &cell = m_cells.at(c);
            painter.setFont(fonts.at(c));
            painter.setPen(cell.color);
            QRectF rect = cell.rect.translated(0, m_bodyTop);
            // The cell is stretched down to the end of the content, so wrapped text may outgrow
            // the template's height. The lines below keep their template position.
            rect.setHeight(content.bottom() - rect.top());
            painter.drawText(dots(rect), flags(cell), row.at(c));
        }
        // This pen also colours the page number drawn after the lines.
        painter.setPen(QPen(Qt::black, dots(0.5 * 25.4 / 72)));
        for (const QLineF &line : m_lines)
            painter.drawLine(QLineF(dots(line.x1()), dots(line.y1() + m_bodyTop), dots(line.x2()), dots(line.y2() + m_bodyTop)));
        painter.setFont(footer);
        // The last 5 mm of the content hold the number. The total is known beforehand because each
        // row takes one page.
        painter.drawText(dots(QRectF(content.left(), content.bottom() - 5, content.width(), 5)), Qt::AlignHCenter,
                         QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(m_rows.size()));
    }
}
