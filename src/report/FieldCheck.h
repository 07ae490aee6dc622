#pragma once

#include <QString>

class LayoutContext;
class ReportDataSet;
struct ReportBody;
struct ReportObject;

// Checks, before anything is laid out, that every field a template names is a
// column of the data set that prints it: the main data set for the report's own
// sections, the bound one for each sub-report (an unbound sub-report prints
// nothing and is not checked). A misspelt or missing column is then a clear
// error naming the template's line, not a blank on a certificate.
class FieldCheck
{
public:
    static void check(const LayoutContext &context);

private:
    static void checkBody(const ReportBody &body, const ReportDataSet &data, const QString &owner,
                          const LayoutContext &context);
    static void checkField(const QString &field, const ReportObject &object, const ReportDataSet &data,
                           const QString &owner, const LayoutContext &context);
};
