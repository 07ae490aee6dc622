#pragma once

#include "ReportKey.h"

#include <array>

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
    const char *subReport1;
    const char *subReport2;
    // The user narrows the data in the filter window first.
    bool filter;
};
