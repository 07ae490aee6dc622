/*
 * Builds the UPDATE statements that copy a category's colour into its persons' rows or clear it
 * there, and opens the category list and editor. The openers work on the shared
 * TableCategoriaFedeli query of form_DB and change its filter or current row.
 */
#include "CategorieFedeli.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "TfrmGrigliaCategorieFedeli.h"
#include "TfrmModificaCategorieFedeli.h"
#include "Tform_DB.h"
#include "WindowEntry.h"

namespace CategorieFedeli {

namespace {

const QString joined = QStringLiteral("UPDATE Fedeli INNER JOIN FedeliCategoria ON Fedeli.Categoria_id=FedeliCategoria.ID SET ");
const QString ofCategory = QStringLiteral(" WHERE Fedeli.Categoria_id = ");

} // namespace

QString propagaColore(qint64 categoryId)
{
    // The colour is taken from the joined category row, so it must already be stored there when
    // the statement runs.
    return joined + QStringLiteral("Fedeli.ColoreCategoria = [FedeliCategoria].[ColoreCategoria]") + ofCategory
        + QString::number(categoryId);
}

QString annullaColore(qint64 categoryId)
{
    return joined + QStringLiteral("Fedeli.ColoreCategoria = null") + ofCategory + QString::number(categoryId);
}

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmModificaCategorieFedeli", frmModificaCategorieFedeli, db),
        moduleWindowEntry("frmGrigliaCategorieFedeli", frmGrigliaCategorieFedeli, db),
    };
}

} // namespace CategorieFedeli

void apriCategorieFedeli()
{
    Dataset *categories = form_DB->TableCategoriaFedeli;
    categories->setFilter(QString());
    Platform::messages().execModal(openedWindow(frmGrigliaCategorieFedeli));
    categories->setFilter(QString());
}

void nuovaCategoria()
{
    openedWindow(frmGrigliaCategorieFedeli).spdInserisciClick();
}

void apriCategoria(qint64 id)
{
    Dataset *categories = form_DB->TableCategoriaFedeli;
    // A successful locate also moves the shared query to the category, and the colour below is
    // read from that row.
    if (id < 1 || !categories->locate(QStringLiteral("Id"), id))
        return;
    openedWindow(frmModificaCategorieFedeli).showColour(categories->fieldByName(QStringLiteral("ColoreCategoria"))->asInteger());
    Platform::messages().execModal(openedWindow(frmModificaCategorieFedeli));
    categories->requery();
}
