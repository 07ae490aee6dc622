#pragma once

#include "ReportDataSet.h"

class Dataset;

// A dataset of the archive as the data of a report: its visible rows in their
// order, its fields as the columns. The dataset stays owned by the caller and
// must outlive this view of it.
class DatasetReportData : public ReportDataSet
{
public:
    explicit DatasetReportData(const Dataset &dataset);

    int columnCount() const override;
    QString columnName(int column) const override;
    ColumnType columnType(int column) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    const Dataset &m_dataset;
};
