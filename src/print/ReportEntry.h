#pragma once

#include "ReportKey.h"

#include <array>

// The SQL of a sub-report: a fixed text (converted from the text alone, the
// parish's sub-reports), or a text narrowed to the record printed as a main SQL
// is: the text, the key, then a closing text.
struct SubreportSql
{
    constexpr SubreportSql(const char *fixed = nullptr) : text(fixed) {}
    constexpr SubreportSql(const char *head, ReportKey narrowedBy, const char *closing)
        : text(head), key(narrowedBy), tail(closing)
    {
    }

    // Null: the report has no such sub-report.
    const char *text;
    ReportKey key = ReportKey::None;
    const char *tail = nullptr;
};

// One report of the catalogue: what goes into the print request for its number.
// The texts are those of ReportTexts; a null pointer means none.
struct ReportEntry
{
    int number;
    // The template file, in the program folder.
    const char *templateFile;
    // The landscape variant of the template, or none.
    const char *landscapeTemplateFile;
    // The fixed texts of the main SQL, in order; the unused places are null.
    std::array<const char *, 3> mainSql;
    ReportKey key;
    // A fixed text after the key (the order of the notice letters), or none.
    const char *mainSqlTail;
    SubreportSql subReport1;
    SubreportSql subReport2;
    // The user narrows the data in the filter window first.
    bool filter;
};
