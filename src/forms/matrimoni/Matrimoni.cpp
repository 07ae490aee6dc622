/*
 * Registers the marriage windows, offers the person's record a way into the marriage editor and
 * writes the query that looks for a duplicate marriage.
 */
#include "Matrimoni.h"

#include "EditoreMatrimonio.h"
#include "Messages.h"
#include "Platform.h"
#include "TfrmModificaConiugi.h"
#include "TfrmModificaMatrimonio.h"
#include "TfrmTrovaConiuge.h"

namespace Matrimoni {

// Each person may stand in either column: with 5, 10 and 20, a row joining 20 to 10 matches, while
// row 5 itself is left out. Only numbers are joined into the text, so nothing needs quoting.
QString matrimonioDuplicatoSql(qint64 id, qint64 coniuge1, qint64 coniuge2)
{
    const QString first = QString::number(coniuge1);
    const QString second = QString::number(coniuge2);
    return QStringLiteral("SELECT * from FedeliMatrimoni where Id <>") + QString::number(id)
           + QStringLiteral(" and (Coniuge1_id=") + first + QStringLiteral(" or Coniuge2_id=") + first
           + QStringLiteral(") and (Coniuge1_id=") + second + QStringLiteral(" or Coniuge2_id=") + second + u')';
}

namespace {

// The marriage the marriages' query shows, edited from a person's record.
void apriDaFedele(int coniuge, bool nuovo)
{
    // Made here when no one has opened it yet.
    TfrmModificaMatrimonio &editor = openedWindow(frmModificaMatrimonio);
    editor.setChanged(nuovo);
    editor.lockSpouse(coniuge);
    editor.showFirstPage();
    editor.setCancelVisible(nuovo);
    Platform::messages().execModal(editor);
    // The editor is one shared window, so the cancel button and the locked spouse are undone after
    // the modal run; otherwise the next opening would inherit them.
    editor.setCancelVisible(false);
    editor.unlockSpouses();
}

} // namespace

WindowEntries windowEntries(Tform_DB *const &db)
{
    EditoreMatrimonio::registra(apriDaFedele);
    return {
        moduleWindowEntry("frmTrovaConiuge", frmTrovaConiuge, db),
        moduleWindowEntry("frmModificaConiugi", frmModificaConiugi, db),
        moduleWindowEntry("frmModificaMatrimonio", frmModificaMatrimonio, db),
    };
}

} // namespace Matrimoni
