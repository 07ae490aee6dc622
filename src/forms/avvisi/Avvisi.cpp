/*
 * Registers the notice windows and opens two of them modally for the launcher. Each function
 * fetches its window through openedWindow and hands it to the platform's message service.
 */
#include "Avvisi.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "Tform_DB.h"
#include "TfrmAvvisi.h"
#include "TfrmAvvisiClienti_Campi.h"
#include "TfrmAvvisiClienti_Filtri.h"
#include "TfrmAvvisiClienti_Griglia.h"
#include "TfrmGrigliaAvvisi.h"

#include <QLineEdit>

namespace Avvisi {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmAvvisi", frmAvvisi, db),
        moduleWindowEntry("frmAvvisiClienti_Campi", frmAvvisiClienti_Campi, db),
        moduleWindowEntry("frmAvvisiClienti_Filtri", frmAvvisiClienti_Filtri, db),
        moduleWindowEntry("frmAvvisiClienti_Griglia", frmAvvisiClienti_Griglia, db),
        moduleWindowEntry("frmGrigliaAvvisi", frmGrigliaAvvisi, db),
    };
}

} // namespace Avvisi

void apriAvvisi()
{
    TfrmGrigliaAvvisi &list = openedWindow(frmGrigliaAvvisi);
    Platform::messages().execModal(list);
    // The cleanup follows the modal call, so it runs once the list is closed. TableAvvisi is
    // shared, and a filter left on it would also narrow other windows bound to it.
    list.Edit1->clear();
    form_DB->TableAvvisi->setFilter(QString());
}

void apriAvvisiFedeli()
{
    Platform::messages().execModal(openedWindow(frmAvvisiClienti_Campi));
}
