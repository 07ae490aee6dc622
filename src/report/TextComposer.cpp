#include "TextComposer.h"

#include "FieldContext.h"
#include "LayoutContext.h"
#include "ReportObject.h"

namespace {

QFont pieceFont(const TextPiece &piece, const ReportObject &object, const LayoutContext &layout)
{
    QFont font = layout.font(piece.fontId.isEmpty() ? object.fontId : piece.fontId);
    if (piece.bold)
        font.setBold(true);
    if (piece.italic)
        font.setItalic(true);
    if (piece.underline)
        font.setUnderline(true);
    return font;
}

} // namespace

ComposedText TextComposer::compose(const ReportObject &object, const FieldContext &fields, const LayoutContext &layout)
{
    ComposedText composed;
    for (const TextPiece &piece : object.pieces) {
        QString text;
        switch (piece.kind) {
        case TextPiece::Kind::Literal:
            text = piece.literal;
            break;
        case TextPiece::Kind::Field:
            text = fields.text(piece.placeholder);
            break;
        case TextPiece::Kind::LineBreak:
            text = QChar(QChar::LineSeparator);
            break;
        }
        if (text.isEmpty())
            continue;
        QTextLayout::FormatRange range;
        range.start = int(composed.text.size());
        range.length = int(text.size());
        range.format.setFont(pieceFont(piece, object, layout));
        composed.formats.append(range);
        composed.text += text;
    }
    return composed;
}
