/*
 * Builds the window entry of the parish editor and shows that one shared window modally on
 * request.
 */
#include "Parrocchia.h"

#include "Messages.h"
#include "Platform.h"
#include "TfrmModificaParrocchia.h"

namespace Parrocchia {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {moduleWindowEntry("frmModificaParrocchia", frmModificaParrocchia, db)};
}

} // namespace Parrocchia

void apriParrocchia()
{
    Platform::messages().execModal(openedWindow(frmModificaParrocchia));
}
