#pragma once

#include <QStringList>
#include <QVector>

class ReportDataSet;

// Which data each sub-report object of a template prints. The objects whose
// name starts with "Subreportx" (exactly so, case counts) print the parish logo;
// every other one is the next data sub-report and takes the request's sub-report
// data in turn, the first object the first data, up to the last data there is;
// the objects beyond stay without data.
class SubreportBinding
{
public:
    static constexpr int logoPrefixLength = 10;

    // One entry per name of `subreportNames` (the template's sub-reports in the
    // order of its sections), null where that sub-report gets no data.
    static QVector<const ReportDataSet *> bind(const QStringList &subreportNames, const ReportDataSet *logo,
                                               const QVector<const ReportDataSet *> &data);

    static bool printsLogo(const QString &subreportName);
};
