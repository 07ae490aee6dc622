/*
 * Finds a section by kind; the first in template order wins.
 */
#include "ReportBody.h"

const ReportSection *ReportBody::section(SectionKind kind) const
{
    for (const ReportSection &section : sections) {
        if (section.kind == kind)
            return &section;
    }
    return nullptr;
}
