#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaProfessioni.h"

// The professions: the list of `Professioni`, searched by description.
class TfrmGrigliaProfessioni : public SimpleListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1850; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaProfessioni(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Professioni, db, parent)
    {
    }
};

extern TfrmGrigliaProfessioni *frmGrigliaProfessioni;
