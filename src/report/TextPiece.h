#pragma once

#include "Placeholder.h"

#include <QString>

// One run of a text object's content with one style: literal text, a
// placeholder filled in at layout time, or a forced line break (<br/>). The
// style adds to the object's font: another font by id (<span font="...">),
// bold (<b>), italic (<i>), underline (<u>).
struct TextPiece
{
    enum class Kind { Literal, Field, LineBreak };

    Kind kind = Kind::Literal;
    QString literal;
    Placeholder placeholder;

    QString fontId;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
