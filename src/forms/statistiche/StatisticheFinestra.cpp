/*
 * Opens the statistics window and the faithful list through Platform::messages().execModal.
 */
#include "StatisticheFinestra.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "Statistiche.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmStatistiche.h"

namespace StatisticheFinestra {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {moduleWindowEntry("frmStatistiche", frmStatistiche, db)};
}

} // namespace StatisticheFinestra

void apriStatistiche()
{
    Platform::messages().execModal(openedWindow(frmStatistiche));
}

void apriFedeliContati(const QVector<qint64> &fedeli)
{
    Dataset *list = form_DB->TableCercaFedeli;
    list->setFilter(Statistiche::filtroFedeli(fedeli));
    Platform::messages().execModal(openedWindow(frmGrigliaFedeli));
    // TableCercaFedeli belongs to form_DB and outlives this call, so without this line its filter
    // would stay on these persons.
    list->setFilter(QStringLiteral("Annullato = 0"));
}
