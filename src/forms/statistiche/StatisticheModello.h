#pragma once

#include "Statistiche.h"

#include <QAbstractTableModel>

// The table of the yearly numbers: a row per year of the range, then the
// total; a column per act (the baptisms with their ages). Each cell knows the
// persons it counts.
class StatisticheModello : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRisultato(Statistiche::Risultato risultato);
    const Statistiche::Risultato &risultato() const { return m_risultato; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row of a year or of the total (the last row); nullptr outside the table.
    const Statistiche::Anno *riga(int row) const;
    // The count of a cell; nullptr outside the table.
    const Statistiche::Conteggio *cella(const QModelIndex &index) const;
    // What the vertical header shows: the year, or "Totale".
    static QString etichetta(const Statistiche::Anno &riga);

private:
    Statistiche::Risultato m_risultato;
};
