/*
 * Passes on the signals of one dataset under its own, and drops the old dataset's connections
 * before taking another, so that controls hear from one at a time.
 */
#include "DataSource.h"

#include "Dataset.h"

DataSource::DataSource(Dataset *dataset, QObject *parent) : QObject(parent)
{
    setDataset(dataset);
}

void DataSource::setDataset(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (m_dataset) {
        connect(m_dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
        connect(m_dataset, &Dataset::currentChanged, this, &DataSource::currentChanged);
        connect(m_dataset, &Dataset::fieldChanged, this, &DataSource::fieldChanged);
        connect(m_dataset, &Dataset::rowsReset, this, &DataSource::rowsReset);
        connect(m_dataset, &Dataset::updateRecordRequested, this, &DataSource::updateRecordRequested);
        // A dataset destroyed first leaves null here, not a dangling pointer; datasetChanged is
        // not emitted then.
        connect(m_dataset, &QObject::destroyed, this, [this] { m_dataset = nullptr; });
    }
    Q_EMIT datasetChanged();
}
