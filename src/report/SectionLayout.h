#pragma once

#include "Band.h"

#include <QRectF>
#include <QVector>

class FieldContext;
class LayoutContext;
struct ReportObject;
struct ReportSection;

// Lays out the objects of one section for one row. A text takes the height its
// lines need (when it is allowed to grow) and pushes down every object that lies
// below it; a sub-report prints its own sections in its place and pushes the
// same way. The section grows by as much as its lowest content moved.
class SectionLayout
{
public:
    explicit SectionLayout(const LayoutContext &layout);

    Band layOut(const ReportSection &section, const FieldContext &fields) const;

private:
    // An object laid out: where the template put it (a text at least one line
    // tall), how far it was pushed down, its height now and its items.
    struct Placed
    {
        QRectF original;
        double shift = 0;
        double height = 0;
        QVector<PageItem> items;
    };

    Placed place(const ReportObject &object, const FieldContext &fields) const;
    Placed text(const ReportObject &object, const FieldContext &fields) const;
    Placed image(const ReportObject &object, const FieldContext &fields) const;
    Placed line(const ReportObject &object) const;
    Placed box(const ReportObject &object) const;
    Placed subreport(const ReportObject &object) const;
    static void markGroup(Placed &placed, int group);
    static void pushDown(QVector<Placed> &placed);
    static double sectionHeight(const ReportSection &section, const QVector<Placed> &placed);

    const LayoutContext &m_layout;
};
