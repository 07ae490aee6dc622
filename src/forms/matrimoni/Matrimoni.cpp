#include "Matrimoni.h"

#include "TfrmTrovaConiuge.h"

namespace Matrimoni {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmTrovaConiuge", frmTrovaConiuge, db),
    };
}

} // namespace Matrimoni
