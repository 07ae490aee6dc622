#pragma once

#include "ReportEntry.h"

#include <QString>

#include <optional>

struct RequestContext;

// The reports Pievario prints, numbered 1 to 39 as NumeroStampa numbers them,
// then those added since, each with a name: a fixed table, one row per report.
class ReportCatalogue
{
public:
    ReportCatalogue() = delete;

    static constexpr int first = 1;
    // The reports beyond the 39, by name.
    static constexpr int statistiche = 40;
    static constexpr int last = statistiche;

    // The report of a number; nullptr for a number the catalogue does not have.
    static const ReportEntry *entry(int number);

    // The report's main SQL: its fixed texts, the key of the record it prints
    // (a decimal integer, no quotes), then its closing text if it has one.
    static QString mainSql(const ReportEntry &entry, const RequestContext &context);
    // The SQL of a sub-report, narrowed to the record like a main SQL when it is
    // keyed; none when the report has no such sub-report.
    static std::optional<QString> subreportSql(const SubreportSql &subreport, const RequestContext &context);
    // The text and value that narrow a main SQL to its record.
    static QString keyText(ReportKey key, const RequestContext &context);
};
