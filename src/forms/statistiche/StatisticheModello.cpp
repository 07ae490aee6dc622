/*
 * Serves the stored result to the table view without copying it into items. data and headerData
 * both find their row through riga, which puts the total after the years. A new result replaces
 * the whole table in one model reset.
 */
#include "StatisticheModello.h"

#include <QFont>

using namespace Statistiche;

void StatisticheModello::setRisultato(Risultato risultato)
{
    beginResetModel();
    m_risultato = std::move(risultato);
    endResetModel();
}

int StatisticheModello::rowCount(const QModelIndex &parent) const
{
    // One row more than the years, for the total: ten years give eleven rows. An empty result
    // gives none, so the total never stands alone.
    return parent.isValid() || m_risultato.anni.isEmpty() ? 0 : int(m_risultato.anni.size()) + 1;
}

int StatisticheModello::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colonne;
}

const Anno *StatisticheModello::riga(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    // The pointer refers into m_risultato and is good only until the next setRisultato.
    return row < m_risultato.anni.size() ? &m_risultato.anni[row] : &m_risultato.totale;
}

const Conteggio *StatisticheModello::cella(const QModelIndex &index) const
{
    const Anno *row = index.isValid() ? riga(index.row()) : nullptr;
    if (!row || index.column() < 0 || index.column() >= colonne)
        return nullptr;
    // The column number is the index into celle, so celle must follow the order of Colonna, which
    // the header uses.
    return &row->celle[size_t(index.column())];
}

QString StatisticheModello::etichetta(const Anno &riga)
{
    // Year 0 stands for the total.
    return riga.anno == 0 ? QStringLiteral("Totale") : QString::number(riga.anno);
}

QVariant StatisticheModello::data(const QModelIndex &index, int role) const
{
    const Conteggio *count = cella(index);
    if (!count)
        return {};
    switch (role) {
    case Qt::DisplayRole: return count->numero;
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole: return QStringLiteral("Doppio clic: l'elenco dei fedeli contati");
    case Qt::FontRole:
        if (index.row() == rowCount() - 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

QVariant StatisticheModello::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= colonne)
            return {};
        // "Battesimi" over the age, so that the columns stay narrow.
        QString title = titolo(Colonna(section));
        const QString baptisms = QStringLiteral("Battesimi ");
        // The prefix has ten characters, so index 9, its closing space, becomes the line break.
        if (title.startsWith(baptisms))
            title[baptisms.size() - 1] = u'\n';
        return title;
    }
    const Anno *row = riga(section);
    return row ? QVariant(etichetta(*row)) : QVariant();
}
