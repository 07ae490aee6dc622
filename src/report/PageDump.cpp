/*
 * Writes laid-out pages as text, from the document down to the page and the single item, each
 * level appending what the one below returns. Every line carries its own line break, so the pieces
 * join without separators.
 */
#include "PageDump.h"

#include "ReportDocument.h"

namespace {

QString millimetres(double value)
{
    // Adding 0.0 turns a negative zero into a plain one.
    return QString::number(value + 0.0, 'f', 1);
}

// These words are part of the dump, so changing one changes the output that is compared. A new
// kind needs a case here, or its line starts with an empty word.
QString kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("text");
    case ObjectKind::Image:
        return QStringLiteral("image");
    case ObjectKind::Line:
        return QStringLiteral("line");
    case ObjectKind::Box:
        return QStringLiteral("box");
    case ObjectKind::Subreport:
        return QStringLiteral("subreport");
    }
    return QString();
}

} // namespace

QString PageDump::dump(const ReportDocument &document)
{
    QString text;
    for (int index = 0; index < document.pageCount(); ++index)
        text += page(document, index);
    return text;
}

QString PageDump::page(const ReportDocument &document, int index)
{
    // The index counts from 0, the printed page number from 1.
    QString text = QStringLiteral("page %1 of %2\n").arg(index + 1).arg(document.pageCount());
    for (const PageItem &pageItem : document.page(index))
        text += item(pageItem);
    return text;
}

QString PageDump::item(const PageItem &item)
{
    const QRectF &r = item.rect;
    // The dash for a nameless object keeps the number of words before the rectangle the same. All
    // six values go in by one arg() call, so a name that contains something like %3 is not itself
    // filled in.
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(kindName(item.kind()), item.object->name.isEmpty() ? QStringLiteral("-") : item.object->name,
                            millimetres(r.left()), millimetres(r.top()), millimetres(r.width()),
                            millimetres(r.height()));
    // The size in brackets is in the picture's own pixels, unlike the rectangle before it.
    if (item.kind() == ObjectKind::Image)
        text += !item.image ? QStringLiteral(" [no image]")
                            : QStringLiteral(" [%1x%2]").arg(item.image->width()).arg(item.image->height());
    // Clipping is shown only where it cuts into the item: an object taller than
    // the room it had, or a footer that would grow.
    if (!item.clip.isNull() && !item.clip.contains(r))
        text += QStringLiteral(" clip %1 %2 %3 %4")
                    .arg(millimetres(item.clip.left()), millimetres(item.clip.top()), millimetres(item.clip.width()),
                         millimetres(item.clip.height()));
    text += QLatin1Char('\n');
    // firstLine counts within the whole paragraph, so the rest of one split after 12 lines starts
    // at 12. With lineCount at its default of 0 the loop does not run and `text`, which may be
    // null, is not touched.
    for (int line = item.firstLine; line < item.firstLine + item.lineCount; ++line)
        text += QStringLiteral("  | ") + item.text->lineText(line) + QLatin1Char('\n');
    return text;
}
