/*
 * Builds small report templates and data sets for tests, lays them out and reads the printed pages
 * back as items that can be compared. A test wraps its sections into a full XML document with
 * report(), and dump() takes that through parse() and layOut() to a text description of the pages.
 * readDump() turns this text into pages of items, from which itemsNamed() and printedLines() pick
 * what a test compares. The functions keep no state between calls, so they can be used singly and
 * in any order.
 */
#include "ReportFixture.h"

#include "PageDump.h"
#include "ReportLayout.h"
#include "TemplateParser.h"

#include <QRegularExpression>

namespace ReportFixture {

QString report(const QString &sections, const QString &head)
{
    // A given head replaces the whole default, so it must bring its own page and the fonts its
    // sections use. The default page of 100 by 100 with margins of 10 leaves 80 by 80 for content.
    const QString header = head.isEmpty()
        ? QStringLiteral("<page size=\"100x100\" marginTop=\"10\" marginBottom=\"10\" marginLeft=\"10\" "
                         "marginRight=\"10\"/>\n<font id=\"n\" family=\"Liberation Sans\" size=\"10\"/>\n")
        : head;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n") + header +
           sections + QStringLiteral("\n</report>\n");
}

ReportTemplate parse(const QString &xml, const QString &fileName)
{
    return TemplateParser::read(xml.toUtf8(), fileName);
}

MemoryDataSet textRows(const QStringList &columns, const QStringList &rows)
{
    MemoryDataSet data;
    for (const QString &column : columns)
        data.addColumn(column, ReportDataSet::ColumnType::Text);
    for (const QString &row : rows) {
        QVariantList values;
        // Empty parts are kept: "a||b" gives three values, the middle one empty. A value cannot
        // contain the bar itself, and the number of parts is not compared with the number of
        // columns.
        for (const QString &value : row.split(QLatin1Char('|')))
            values.append(value);
        data.addRow(values);
    }
    return data;
}

ReportDocument layOut(const ReportTemplate &report, const ReportDataSet &data,
                      const QVector<const ReportDataSet *> &subreports)
{
    ReportInput input;
    // Only the address is stored, so the data set must live at least until the layout returns.
    input.main = &data;
    input.subreports = subreports;
    // A fixed day, so that a printed date does not change the result from one run to the next.
    input.printDate = QDate(2024, 3, 9);
    return ReportLayout::layOut(report, input);
}

QString dump(const QString &xml, const ReportDataSet &data, const QVector<const ReportDataSet *> &subreports)
{
    return PageDump::dump(layOut(parse(xml), data, subreports));
}

QVector<DumpPage> readDump(const QString &dump)
{
    // Captures 1 and 2 are the kind and the name, 3 to 6 the rectangle, 7 to 10 the clip. A part
    // in square brackets is accepted but not kept.
    static const QRegularExpression itemLine(
        QStringLiteral("^(\\w+) (\\S+) (\\S+) (\\S+) (\\S+) (\\S+)(?: \\[[^\\]]*\\])?(?: clip (\\S+) (\\S+) (\\S+) (\\S+))?$"));
    QVector<DumpPage> pages;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("page "))) {
            pages.append(DumpPage());
        } else if (line.startsWith(QLatin1String("  | "))) {
            // Drops the four characters of the prefix and keeps the rest, leading spaces included.
            // The line belongs to the item read last, so a page and an item must come before it.
            pages.last().last().lines.append(line.mid(4));
        } else if (const QRegularExpressionMatch match = itemLine.match(line); match.hasMatch()) {
            DumpItem item;
            item.kind = match.captured(1);
            item.name = match.captured(2);
            item.rect = QRectF(match.captured(3).toDouble(), match.captured(4).toDouble(),
                               match.captured(5).toDouble(), match.captured(6).toDouble());
            // Without a clip part the group has length 0 and item.clip keeps its default value.
            // Lines of no known form are passed over, as is the empty one after the last line
            // break.
            if (match.capturedLength(7) > 0)
                item.clip = QRectF(match.captured(7).toDouble(), match.captured(8).toDouble(),
                                   match.captured(9).toDouble(), match.captured(10).toDouble());
            pages.last().append(item);
        }
    }
    return pages;
}

QVector<DumpItem> itemsNamed(const DumpPage &page, const QString &kind, const QString &name)
{
    QVector<DumpItem> found;
    for (const DumpItem &item : page) {
        if (item.kind == kind && item.name == name)
            found.append(item);
    }
    return found;
}

QStringList printedLines(const DumpPage &page)
{
    QStringList lines;
    for (const DumpItem &item : page)
        lines += item.lines;
    return lines;
}

QStringList printedLines(const QVector<DumpPage> &pages)
{
    QStringList lines;
    for (const DumpPage &page : pages)
        lines += printedLines(page);
    return lines;
}

int lineOf(const QString &text, const QString &marker)
{
    const int at = int(text.indexOf(marker));
    // Lines count from 1: in "a\nb\nc" the marker "c" is at position 4 with two line breaks before
    // it, which gives 3. The first occurrence counts, and -1 means there is none.
    return at < 0 ? -1 : int(text.left(at).count(QLatin1Char('\n'))) + 1;
}

} // namespace ReportFixture
