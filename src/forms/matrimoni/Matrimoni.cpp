#include "Matrimoni.h"

#include "TfrmModificaConiugi.h"
#include "TfrmTrovaConiuge.h"

namespace Matrimoni {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmTrovaConiuge", frmTrovaConiuge, db),
        moduleWindowEntry("frmModificaConiugi", frmModificaConiugi, db),
    };
}

} // namespace Matrimoni
