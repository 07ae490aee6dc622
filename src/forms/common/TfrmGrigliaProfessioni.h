#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaProfessioni.h"

// The professions: the list of `Professioni`, searched by description.
class TfrmGrigliaProfessioni : public SimpleListWindow
{
    Q_OBJECT

public:
    TfrmGrigliaProfessioni(Tform_DB &db, TfrmModificaProfessioni *editor, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Professioni, db, editor, parent)
    {
    }
};

extern TfrmGrigliaProfessioni *frmGrigliaProfessioni;
