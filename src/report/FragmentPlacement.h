#pragma once

#include "ReportObject.h"

#include <QPointF>
#include <QVector>

// Puts the objects of an included fragment where the <include> places them:
// moved by its x and y, and spread across its width. Spreading scales what runs
// across (x positions, widths, the ends of lines, and the same inside a
// sub-report) and keeps what runs down, the fonts and the thicknesses: a rule
// stays a rule across a wider sheet, a text at the right margin stays there.
class FragmentPlacement
{
public:
    FragmentPlacement() = delete;

    // `across` is the include's width over the fragment's (1: as written).
    static void place(QVector<ReportObject> &objects, QPointF offset, double across);

private:
    static void place(ReportObject &object, QPointF offset, double across);
    static QPointF moved(QPointF point, QPointF offset, double across);
};
