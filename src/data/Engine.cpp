/*
 * Reads a column of the current row into a QVariant through the getter its storage class selects.
 */
#include "Engine.h"

QVariant Cursor::value(int index) const
{
    switch (kind(index)) {
    case ValueKind::Null: return {};
    case ValueKind::Integer: return integer(index);
    case ValueKind::Real: return real(index);
    case ValueKind::Text: return text(index);
    case ValueKind::Blob: return blob(index);
    }
    return {};
}
