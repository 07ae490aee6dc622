#pragma once

#include "SimpleEditWindow.h"

// The professions: the editor of the list's current row of `Professioni`.
class TfrmModificaProfessioni : public SimpleEditWindow
{
    Q_OBJECT

public:
    explicit TfrmModificaProfessioni(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::Professioni, db, parent)
    {
    }
};

extern TfrmModificaProfessioni *frmModificaProfessioni;
