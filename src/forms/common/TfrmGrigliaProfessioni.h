#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaProfessioni.h"

// The professions: the list of `Professioni`, searched by description.
class TfrmGrigliaProfessioni : public SimpleListWindow
{
    Q_OBJECT

public:
    explicit TfrmGrigliaProfessioni(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Professioni, db, parent)
    {
    }
};

extern TfrmGrigliaProfessioni *frmGrigliaProfessioni;
