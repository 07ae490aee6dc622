#include "TextComposer.h"

#include "FieldContext.h"
#include "LayoutContext.h"
#include "ReportObject.h"

namespace {

// The line ends of a value (a memo typed on several lines, "\r\n", "\n" or
// "\r") as the line breaks of the text, so that its lines stay lines and the
// words at their ends do not run together.
QString withLineBreaks(const QString &value)
{
    if (!value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString text = value;
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator);
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace

TextKey TextComposer::compose(const ReportObject &object, const FieldContext &fields, const LayoutContext &layout,
                              double widthMm)
{
    TextKey key;
    key.widthMm = widthMm;
    key.lineSpacing = object.lineSpacing;
    key.align = object.align;
    const QVector<int> &styles = layout.pieceStyles(object);
    QVector<int> runs;
    for (int i = 0; i < object.pieces.size(); ++i) {
        const TextPiece &piece = object.pieces.at(i);
        QString text;
        switch (piece.kind) {
        case TextPiece::Kind::Literal:
            text = piece.literal;
            break;
        case TextPiece::Kind::Field:
            text = withLineBreaks(fields.text(piece.placeholder));
            break;
        case TextPiece::Kind::LineBreak:
            text = QChar(QChar::LineSeparator);
            break;
        }
        if (text.isEmpty())
            continue;
        const int style = styles.at(i + 1);
        if (!runs.isEmpty() && runs.last() == style)
            runs[runs.size() - 2] += int(text.size());
        else
            runs << int(text.size()) << style;
        // A text of one piece keeps the value's own string, shared, not copied.
        if (key.text.isEmpty())
            key.text = text;
        else
            key.text += text;
    }
    if (runs.size() == 2) {
        key.style = runs.at(1);
    } else {
        key.style = styles.first();
        if (!runs.isEmpty())
            key.runs = runs;
    }
    return key;
}
