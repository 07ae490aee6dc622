#include "SimpleTableWindows.h"

#include "TfrmGrigliaDiocesi.h"
#include "TfrmGrigliaProfessioni.h"
#include "TfrmGrigliaQualifiche.h"
#include "TfrmGrigliaStatoCivile.h"
#include "TfrmGrigliaTipologieCalendario.h"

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

namespace {

// A window made on the data module 'db' points to.
template <typename Window>
WindowEntry boundEntry(const char *name, Window *&global, Tform_DB *const *db)
{
    return windowEntry(name, global, [db] { return new Window(**db); });
}

} // namespace

WindowEntries simpleTableWindowEntries(Tform_DB *const &db)
{
    Tform_DB *const *d = &db;
    return {
        boundEntry("frmGrigliaTipologieCalendario", frmGrigliaTipologieCalendario, d),
        boundEntry("frmModificaTipologiaCalendario", frmModificaTipologiaCalendario, d),
        boundEntry("frmGrigliaDiocesi", frmGrigliaDiocesi, d),
        boundEntry("frmModificaDiocesi", frmModificaDiocesi, d),
        boundEntry("frmGrigliaProfessioni", frmGrigliaProfessioni, d),
        boundEntry("frmModificaProfessioni", frmModificaProfessioni, d),
        boundEntry("frmGrigliaQualifiche", frmGrigliaQualifiche, d),
        boundEntry("frmModificaQualifiche", frmModificaQualifiche, d),
        boundEntry("frmGrigliaStatoCivile", frmGrigliaStatoCivile, d),
        boundEntry("frmModificaStatoCivile", frmModificaStatoCivile, d),
    };
}

namespace {

// The data module the windows made by createSimpleTableWindows() are bound to.
Tform_DB *testedModule = nullptr;

} // namespace

void createSimpleTableWindows(Tform_DB &db)
{
    destroySimpleTableWindows();
    testedModule = &db;
    createWindows(simpleTableWindowEntries(testedModule));
}

void destroySimpleTableWindows()
{
    destroyWindows(simpleTableWindowEntries(testedModule));
}

SimpleListWindow *simpleListWindow(SimpleTableId id)
{
    switch (id) {
    case SimpleTableId::Professioni: return frmGrigliaProfessioni;
    case SimpleTableId::Qualifiche: return frmGrigliaQualifiche;
    case SimpleTableId::StatoCivile: return frmGrigliaStatoCivile;
    case SimpleTableId::Diocesi: return frmGrigliaDiocesi;
    case SimpleTableId::TipologiaCalendario: return frmGrigliaTipologieCalendario;
    }
    return nullptr;
}

SimpleEditWindow *simpleEditWindow(SimpleTableId id)
{
    switch (id) {
    case SimpleTableId::Professioni: return frmModificaProfessioni;
    case SimpleTableId::Qualifiche: return frmModificaQualifiche;
    case SimpleTableId::StatoCivile: return frmModificaStatoCivile;
    case SimpleTableId::Diocesi: return frmModificaDiocesi;
    case SimpleTableId::TipologiaCalendario: return frmModificaTipologiaCalendario;
    }
    return nullptr;
}
