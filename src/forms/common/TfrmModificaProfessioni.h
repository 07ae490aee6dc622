#pragma once

#include "SimpleEditWindow.h"

// The professions: the editor of the list's current row of `Professioni`.
class TfrmModificaProfessioni : public SimpleEditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2250; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaProfessioni(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::Professioni, db, parent)
    {
    }
};

extern TfrmModificaProfessioni *frmModificaProfessioni;
