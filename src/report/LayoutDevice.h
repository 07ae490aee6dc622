#pragma once

class QPaintDevice;

// The device every text is laid out on: 1200 dots per inch, whatever screen or
// printer the pages are painted on later, so that lines and pages break the
// same in the preview, on paper and in a PDF. A dot is the unit of the text
// layouts; the pages are measured in millimetres.
class LayoutDevice
{
public:
    static constexpr double dotsPerInch = 1200;

    static const QPaintDevice *device();

    static double dotsToMm(double dots) { return dots * 25.4 / dotsPerInch; }
    static double mmToDots(double mm) { return mm * dotsPerInch / 25.4; }
    static double pointsToMm(double points) { return points * 25.4 / 72; }
};
