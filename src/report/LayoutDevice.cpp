#include "LayoutDevice.h"

#include <QImage>

const QPaintDevice *LayoutDevice::device()
{
    // A one-pixel image carries the resolution; nothing is ever painted on it.
    static const QImage image = [] {
        QImage result(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
        result.setDotsPerMeterX(dotsPerMeter);
        result.setDotsPerMeterY(dotsPerMeter);
        return result;
    }();
    return &image;
}
