#include "SubreportBinding.h"

QVector<const ReportDataSet *> SubreportBinding::bind(const QStringList &subreportNames, const ReportDataSet *logo,
                                                      const QVector<const ReportDataSet *> &data)
{
    QVector<const ReportDataSet *> bound;
    int next = 0;
    for (const QString &name : subreportNames) {
        if (printsLogo(name))
            bound.append(logo);
        else
            bound.append(next < data.size() ? data.at(next++) : nullptr);
    }
    return bound;
}

bool SubreportBinding::printsLogo(const QString &subreportName)
{
    return subreportName.left(logoPrefixLength) == QLatin1String("Subreportx");
}
