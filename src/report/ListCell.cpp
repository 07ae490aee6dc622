/*
 * Turns one detail text and one data row into a workbook cell. fieldAlone() gives the column to
 * pass on to of() for each row; a negative one joins all the pieces of the text, another one reads
 * the value in the type of its column. A value that cannot stay a date or a number falls back to
 * its printed text through textCell(), which leaves the cell Empty when that text is empty.
 */
#include "ListCell.h"

#include "FieldContext.h"
#include "ReportDataSet.h"
#include "ReportObject.h"
#include "ValueFormatter.h"

#include <algorithm>

namespace {

using Type = ReportDataSet::ColumnType;
using Format = Placeholder::Format;

ListCell textCell(const QString &text)
{
    ListCell cell;
    if (!text.isEmpty()) {
        cell.kind = ListCell::Kind::Text;
        cell.text = text;
    }
    return cell;
}

// The text the report prints for the object: its words, fields and line breaks.
QString printed(const ReportObject &object, const FieldContext &fields)
{
    QString text;
    for (const TextPiece &piece : object.pieces) {
        switch (piece.kind) {
        case TextPiece::Kind::Literal: text += piece.literal; break;
        case TextPiece::Kind::Field: text += fields.text(piece.placeholder); break;
        case TextPiece::Kind::LineBreak: text += QLatin1Char('\n'); break;
        }
    }
    return text;
}

bool onlyDateFormats(const QVector<Format> &formats)
{
    // True for an empty list as well, so a date without formats qualifies; one format of another
    // kind is enough to make the cell a text.
    return std::all_of(formats.cbegin(), formats.cend(), [](const Format &f) { return f.kind == Format::Kind::Date; });
}

// As the report prints it: by the pattern when it has one, else the time when it is not midnight.
bool printsTime(const QVector<Format> &formats, const QTime &time)
{
    if (formats.isEmpty())
        return time.isValid() && time != QTime(0, 0);
    // Only the first pattern decides: dd/MM/yyyy has none of these letters and shows the day
    // alone, dd/MM/yyyy HH:mm shows the time too.
    const QString &pattern = formats.first().argument;
    return pattern.contains(QLatin1Char('H')) || pattern.contains(QLatin1Char('h')) || pattern.contains(QLatin1Char('s'));
}

// A field printed alone, in the kind of its column where a workbook has one.
ListCell typedCell(const QVariant &value, Type type, const Placeholder &placeholder)
{
    ListCell cell;
    // The read comes before the range checks because it fills cell.date. A date out of range
    // leaves this cell half filled, but it is then dropped: a DateTime is no number, so the last
    // line builds a fresh text cell.
    if (type == Type::DateTime && onlyDateFormats(placeholder.formats)
        && ValueFormatter::readDateTime(value, &cell.date, &cell.time) && cell.date >= ListCell::firstDate()
        && cell.date <= ListCell::lastDate()) {
        cell.kind = ListCell::Kind::Date;
        cell.showTime = printsTime(placeholder.formats, cell.time);
        return cell;
    }
    // Stays false for a formatted number and for a value that does not convert; both are then
    // written as text.
    bool number = false;
    if ((type == Type::Integer || type == Type::Real) && placeholder.formats.isEmpty())
        cell.number = value.toDouble(&number);
    if (number) {
        cell.kind = ListCell::Kind::Number;
        return cell;
    }
    return textCell(ValueFormatter::format(value, type, placeholder.formats));
}

} // namespace

int ListCell::fieldAlone(const ReportObject &object, const ReportDataSet &data)
{
    // A literal beside the field, even a single blank, is a second piece and makes the cell a
    // printed text.
    if (object.pieces.size() != 1)
        return -1;
    const TextPiece &piece = object.pieces.first();
    if (piece.kind != TextPiece::Kind::Field || piece.placeholder.source != Placeholder::Source::Field)
        return -1;
    return data.columnIndex(piece.placeholder.name);
}

ListCell ListCell::of(const ReportObject &object, int field, const LayoutContext &layout, const ReportDataSet &data, int row)
{
    // From here on `field` must come from fieldAlone() for this same object: the code below takes
    // the first piece without checking that there is one.
    if (field < 0) {
        // Trimming only decides whether the cell is empty: two empty fields joined by a blank give
        // an Empty cell, while a text with words keeps its outer blanks.
        const QString text = printed(object, FieldContext(layout, &data, row));
        return textCell(text.trimmed().isEmpty() ? QString() : text);
    }
    const Placeholder &placeholder = object.pieces.first().placeholder;
    const QVariant value = data.value(row, field);
    const Type type = data.columnType(field);
    // Nulls are taken out before typedCell(), since a null variant of a numeric type can convert
    // to 0 and would appear as a real number.
    if (value.isNull())
        return textCell(ValueFormatter::format(value, type, placeholder.formats));
    return typedCell(value, type, placeholder);
}
