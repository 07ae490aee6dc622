/*
 * Holds the settings that make the shared list and editor windows serve different tables, and
 * finds them by id. The rows are filled by position, so their values must keep the order of the
 * fields in SimpleTable; swapped booleans would still compile. For Qualifiche, the two booleans
 * before the error caption turn on search colours and navigation, and of the five after it only
 * the last, emptySearchAfter, is true. The query and source are member pointers, which each window
 * resolves against the data module it is given.
 */
#include "SimpleTable.h"

#include "Tform_DB.h"
#include "TfrmGrigliaDiocesi.h"
#include "TfrmGrigliaProfessioni.h"
#include "TfrmGrigliaQualifiche.h"
#include "TfrmGrigliaStatoCivile.h"
#include "TfrmGrigliaTipologieCalendario.h"
#include "TfrmModificaDiocesi.h"
#include "TfrmModificaProfessioni.h"
#include "TfrmModificaQualifiche.h"
#include "TfrmModificaStatoCivile.h"
#include "TfrmModificaTipologiaCalendario.h"

#include <array>

namespace {

// clang-format off
const std::array<SimpleTable, 5> tables = {{
    {SimpleTableId::Professioni, "frmGrigliaProfessioni", "Professioni", TfrmGrigliaProfessioni::helpContext,
     "frmModificaProfessioni", "Professioni", TfrmModificaProfessioni::helpContext, &Tform_DB::TableProfessioni, &Tform_DB::SourceProfessioni,
     "Sei sicuro di voler eliminare la Professione ?",
     false, false, "Messaggio di errore", false, false, false, false, false},
    {SimpleTableId::Qualifiche, "frmGrigliaQualifiche", "Qualifiche", TfrmGrigliaQualifiche::helpContext,
     "frmModificaQualifiche", "Qualifiche", TfrmModificaQualifiche::helpContext, &Tform_DB::TableQualifiche, &Tform_DB::SourceQualifiche,
     "Sei sicuro di voler eliminare la Qualifica?",
     true, true, "Messaggio di errore", false, false, false, false, true},
    {SimpleTableId::StatoCivile, "frmGrigliaStatoCivile", "Stato Civile", TfrmGrigliaStatoCivile::helpContext,
     "frmModificaStatoCivile", "Stato Civile", TfrmModificaStatoCivile::helpContext, &Tform_DB::TableStatoCivile, &Tform_DB::SourceStatoCivile,
     "Sei sicuro di voler eliminare lo Stato civile ?",
     true, false, "Messaggio di errore", false, false, false, false, true},
    {SimpleTableId::Diocesi, "frmGrigliaDiocesi", "Diocesi", TfrmGrigliaDiocesi::helpContext,
     "frmModificaDiocesi", "Diocesi", TfrmModificaDiocesi::helpContext, &Tform_DB::TableDiocesi, &Tform_DB::SourceDiocesi,
     "Sei sicuro di voler eliminare la Diocesi ?",
     true, false, "Messaggio di errore", false, false, false, false, true},
    {SimpleTableId::TipologiaCalendario, "frmGrigliaTipologieCalendario", "Tipologie Calendario", TfrmGrigliaTipologieCalendario::helpContext,
     "frmModificaTipologiaCalendario", "Tipologie di Calendario", TfrmModificaTipologiaCalendario::helpContext,
     &Tform_DB::TableTipologiaCalendario, &Tform_DB::SourceTipologiaCalendario,
     "Sei sicuro di voler eliminare la tipologia di Calendario ?",
     true, false, "Messaggio di errore", true, true, true, true, true},
}};
// clang-format on

} // namespace

// Searches the rows in turn. An id without a row gets the first one, Professioni, so the result
// always refers to a real row. The array lives as long as the program, which lets the windows keep
// the reference instead of a copy.
const SimpleTable &simpleTable(SimpleTableId id)
{
    for (const SimpleTable &table : tables)
        if (table.id == id)
            return table;
    return tables.front();
}

const QList<SimpleTableId> &simpleTableIds()
{
    // Built on the first call and shared by later ones. The list is written out separately from
    // the rows above, so a new table has to be added in both places, as well as in the enum and
    // the window switches.
    static const QList<SimpleTableId> ids = {SimpleTableId::Professioni, SimpleTableId::Qualifiche,
                                             SimpleTableId::StatoCivile, SimpleTableId::Diocesi,
                                             SimpleTableId::TipologiaCalendario};
    return ids;
}
