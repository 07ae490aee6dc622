#pragma once

#include "ReportSection.h"

#include <QVector>

// The sections of a report or of a sub-report, in template order.
struct ReportBody
{
    QVector<ReportSection> sections;

    // The section of that kind; null when the body has none.
    const ReportSection *section(SectionKind kind) const;
};
