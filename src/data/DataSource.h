#pragma once

#include <QObject>

class Dataset;

// What the data-aware controls bind to: it passes on the notifications of its
// dataset, and can be pointed at another one.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(Dataset *dataset = nullptr, QObject *parent = nullptr);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }

Q_SIGNALS:
    void datasetChanged();
    void stateChanged();
    void currentChanged();
    void fieldChanged(int field);
    void rowsReset();
    void updateRecordRequested();

private:
    Dataset *m_dataset = nullptr;
};
