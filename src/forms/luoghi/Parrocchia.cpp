#include "Parrocchia.h"

#include "Messages.h"
#include "Platform.h"
#include "TfrmModificaParrocchia.h"

namespace Parrocchia {

WindowEntries windowEntries(Tform_DB *const &db)
{
    Tform_DB *const *d = &db;
    return {windowEntry("frmModificaParrocchia", frmModificaParrocchia, [d] { return new TfrmModificaParrocchia(**d); })};
}

} // namespace Parrocchia

void apriParrocchia()
{
    Platform::messages().execModal(*frmModificaParrocchia);
}
