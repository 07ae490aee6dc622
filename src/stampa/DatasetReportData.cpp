/*
 * Adapts a Dataset to the ReportDataSet interface by forwarding each call to it. No data is
 * copied, so each answer reflects the dataset at the moment of the call.
 */
#include "DatasetReportData.h"

#include "Dataset.h"

DatasetReportData::DatasetReportData(const Dataset &dataset) : m_dataset(dataset)
{
}

int DatasetReportData::columnCount() const
{
    return m_dataset.fieldCount();
}

QString DatasetReportData::columnName(int column) const
{
    return m_dataset.field(column)->name();
}

ReportDataSet::ColumnType DatasetReportData::columnType(int column) const
{
    switch (m_dataset.field(column)->type()) {
    case FieldType::Integer: return ColumnType::Integer;
    case FieldType::Real: return ColumnType::Real;
    case FieldType::DateTime: return ColumnType::DateTime;
    case FieldType::Boolean: return ColumnType::YesNo;
    case FieldType::Blob: return ColumnType::Bytes;
    case FieldType::Text:
    // Memo and plain text share the return after the switch.
    case FieldType::Memo: break;
    }
    return ColumnType::Text;
}

int DatasetReportData::rowCount() const
{
    return m_dataset.recordCount();
}

QVariant DatasetReportData::value(int row, int column) const
{
    // The report's row is a position that rowAt first translates into the row valueAt expects;
    // passing it directly would skip that mapping.
    return m_dataset.valueAt(m_dataset.rowAt(row), column);
}
