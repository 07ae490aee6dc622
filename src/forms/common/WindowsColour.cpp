/*
 * Converts between packed colour integers and QColor by masking and shifting bytes: 0x0000FF gives
 * red 255, green 0, blue 0.
 */
#include "WindowsColour.h"

namespace WindowsColour {

QColor toQColor(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 fromQColor(const QColor &colour)
{
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

bool isColour(qint64 value)
{
    return value >= 1 && value != white;
}

} // namespace WindowsColour
