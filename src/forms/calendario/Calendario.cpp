/*
 * Shows the calendar list or the editor of one entry modally, taking care of the filter and the
 * current row of TableCalendario around each window.
 */
#include "Calendario.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaCalendario.h"
#include "TfrmModificaCalendario.h"

namespace Calendario {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmModificaCalendario", frmModificaCalendario, db),
        moduleWindowEntry("frmGrigliaCalendario", frmGrigliaCalendario, db),
    };
}

} // namespace Calendario

void apriCalendario()
{
    TfrmGrigliaCalendario &list = openedWindow(frmGrigliaCalendario);
    list.BitBtn3Click();
    Platform::messages().execModal(list);
    // A search made in the list would otherwise stay in force, and apriVoceCalendario could fail
    // to find an entry that exists.
    form_DB->TableCalendario->setFilter(QString());
}

void apriVoceCalendario(qint64 id)
{
    if (id < 1 || !form_DB->TableCalendario->locate(QStringLiteral("Id"), id))
        return;
    Platform::messages().execModal(openedWindow(frmModificaCalendario));
}
