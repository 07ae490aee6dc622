/*
 * Owns the global pointers to the list and editor windows of the simple tables and offers them by
 * table id. The entries tie each pointer to its name and data module for the window list, while
 * the getters pass the same pointers to openedWindow(). Creating and destroying the whole set goes
 * through the same entries, so both work on the same globals.
 */
#include "SimpleTableWindows.h"

#include "TfrmGrigliaDiocesi.h"
#include "TfrmGrigliaProfessioni.h"
#include "TfrmGrigliaQualifiche.h"
#include "TfrmGrigliaStatoCivile.h"
#include "TfrmGrigliaTipologieCalendario.h"

// Null until the window is made; the headers of the window classes declare these pointers extern.
TfrmGrigliaProfessioni *frmGrigliaProfessioni = nullptr;
TfrmModificaProfessioni *frmModificaProfessioni = nullptr;
TfrmGrigliaQualifiche *frmGrigliaQualifiche = nullptr;
TfrmModificaQualifiche *frmModificaQualifiche = nullptr;
TfrmGrigliaStatoCivile *frmGrigliaStatoCivile = nullptr;
TfrmModificaStatoCivile *frmModificaStatoCivile = nullptr;
TfrmGrigliaDiocesi *frmGrigliaDiocesi = nullptr;
TfrmModificaDiocesi *frmModificaDiocesi = nullptr;
TfrmGrigliaTipologieCalendario *frmGrigliaTipologieCalendario = nullptr;
TfrmModificaTipologiaCalendario *frmModificaTipologiaCalendario = nullptr;

// Takes a reference to the pointer, not its value, so the module may be set after the entries are
// built. The pointer variable must therefore outlive the entries; a temporary would not do.
WindowEntries simpleTableWindowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmGrigliaTipologieCalendario", frmGrigliaTipologieCalendario, db),
        moduleWindowEntry("frmModificaTipologiaCalendario", frmModificaTipologiaCalendario, db),
        moduleWindowEntry("frmGrigliaDiocesi", frmGrigliaDiocesi, db),
        moduleWindowEntry("frmModificaDiocesi", frmModificaDiocesi, db),
        moduleWindowEntry("frmGrigliaProfessioni", frmGrigliaProfessioni, db),
        moduleWindowEntry("frmModificaProfessioni", frmModificaProfessioni, db),
        moduleWindowEntry("frmGrigliaQualifiche", frmGrigliaQualifiche, db),
        moduleWindowEntry("frmModificaQualifiche", frmModificaQualifiche, db),
        moduleWindowEntry("frmGrigliaStatoCivile", frmGrigliaStatoCivile, db),
        moduleWindowEntry("frmModificaStatoCivile", frmModificaStatoCivile, db),
    };
}

namespace {

// The data module the windows made by createSimpleTableWindows() are bound to.
Tform_DB *testedModule = nullptr;

} // namespace

// Windows from an earlier call are destroyed first, while testedModule still holds the module they
// were made with.
void createSimpleTableWindows(Tform_DB &db)
{
    destroySimpleTableWindows();
    // Kept in a static variable because the entries refer to the pointer itself, and the
    // parameter's address would be a temporary.
    testedModule = &db;
    createWindows(simpleTableWindowEntries(testedModule));
}

void destroySimpleTableWindows()
{
    destroyWindows(simpleTableWindowEntries(testedModule));
}

// Each case names its own global, since the pointers have different types. The null return is
// reached only by a value outside the enum.
SimpleListWindow *simpleListWindow(SimpleTableId id)
{
    switch (id) {
    case SimpleTableId::Professioni: return &openedWindow(frmGrigliaProfessioni);
    case SimpleTableId::Qualifiche: return &openedWindow(frmGrigliaQualifiche);
    case SimpleTableId::StatoCivile: return &openedWindow(frmGrigliaStatoCivile);
    case SimpleTableId::Diocesi: return &openedWindow(frmGrigliaDiocesi);
    case SimpleTableId::TipologiaCalendario: return &openedWindow(frmGrigliaTipologieCalendario);
    }
    return nullptr;
}

// Gives the address of the global pointer, not of the window, so it makes no window and is the
// same before and after one exists. It serves to identify the list, not to reach it.
const void *simpleListHeld(SimpleTableId id)
{
    switch (id) {
    case SimpleTableId::Professioni: return &frmGrigliaProfessioni;
    case SimpleTableId::Qualifiche: return &frmGrigliaQualifiche;
    case SimpleTableId::StatoCivile: return &frmGrigliaStatoCivile;
    case SimpleTableId::Diocesi: return &frmGrigliaDiocesi;
    case SimpleTableId::TipologiaCalendario: return &frmGrigliaTipologieCalendario;
    }
    return nullptr;
}

// Must cover the same ids as simpleListWindow(), as the launcher uses both.
SimpleEditWindow *simpleEditWindow(SimpleTableId id)
{
    switch (id) {
    case SimpleTableId::Professioni: return &openedWindow(frmModificaProfessioni);
    case SimpleTableId::Qualifiche: return &openedWindow(frmModificaQualifiche);
    case SimpleTableId::StatoCivile: return &openedWindow(frmModificaStatoCivile);
    case SimpleTableId::Diocesi: return &openedWindow(frmModificaDiocesi);
    case SimpleTableId::TipologiaCalendario: return &openedWindow(frmModificaTipologiaCalendario);
    }
    return nullptr;
}
