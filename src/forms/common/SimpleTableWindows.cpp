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

// Each list with its editor, created as a pair.
template <typename List, typename Editor>
void createPair(Tform_DB &db, List *&list, Editor *&editor)
{
    editor = new Editor(db);
    list = new List(db, editor);
}

template <typename List, typename Editor>
void destroyPair(List *&list, Editor *&editor)
{
    delete list;
    delete editor;
    list = nullptr;
    editor = nullptr;
}

} // namespace

void createSimpleTableWindows(Tform_DB &db)
{
    destroySimpleTableWindows();
    createPair(db, frmGrigliaProfessioni, frmModificaProfessioni);
    createPair(db, frmGrigliaQualifiche, frmModificaQualifiche);
    createPair(db, frmGrigliaStatoCivile, frmModificaStatoCivile);
    createPair(db, frmGrigliaDiocesi, frmModificaDiocesi);
    createPair(db, frmGrigliaTipologieCalendario, frmModificaTipologiaCalendario);
}

void destroySimpleTableWindows()
{
    destroyPair(frmGrigliaProfessioni, frmModificaProfessioni);
    destroyPair(frmGrigliaQualifiche, frmModificaQualifiche);
    destroyPair(frmGrigliaStatoCivile, frmModificaStatoCivile);
    destroyPair(frmGrigliaDiocesi, frmModificaDiocesi);
    destroyPair(frmGrigliaTipologieCalendario, frmModificaTipologiaCalendario);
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
