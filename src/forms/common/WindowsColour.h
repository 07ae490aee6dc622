#pragma once

#include <QColor>

// Colours are stored as the integer 0x00BBGGRR (red in the low byte), and turned
// into a QColor only where they are painted.
namespace WindowsColour {

QColor toQColor(qint64 value);
qint64 fromQColor(const QColor &colour);

// Whether a stored colour paints anything: values below 1 and white mean none.
bool isColour(qint64 value);

constexpr qint64 white = 0xFFFFFF;

} // namespace WindowsColour
