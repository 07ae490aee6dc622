#include "Avvisi.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "TfrmAvvisi.h"
#include "TfrmGrigliaAvvisi.h"
#include "Tform_DB.h"

#include <QLineEdit>

namespace Avvisi {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmAvvisi", frmAvvisi, db),
        moduleWindowEntry("frmGrigliaAvvisi", frmGrigliaAvvisi, db),
    };
}

} // namespace Avvisi

void apriAvvisi()
{
    Platform::messages().execModal(*frmGrigliaAvvisi);
    frmGrigliaAvvisi->Edit1->clear();
    form_DB->TableAvvisi->setFilter(QString());
}
