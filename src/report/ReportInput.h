#pragma once

#include "ReportDataSet.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

// What the caller hands the engine besides the template: the main data set (the
// detail prints once per row), one data set per sub-report object in the order
// of ReportTemplate::subreports() (a missing or null one: that sub-report prints
// nothing), the parameters' values by name ({?Data} is "Data"; an unset one
// prints empty) and the date that {#date} prints (today when not set).
// The engine only reads the data sets, and only while it lays the pages out.
struct ReportInput
{
    const ReportDataSet *main = nullptr;
    QVector<const ReportDataSet *> subreports;
    QHash<QString, QString> parameters;
    QDate printDate;
};
