#pragma once

#include "SimpleEditWindow.h"

// The clergy qualifications: the editor of the list's current row of `Qualifiche`.
class TfrmModificaQualifiche : public SimpleEditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2300; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaQualifiche(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::Qualifiche, db, parent)
    {
    }
};

extern TfrmModificaQualifiche *frmModificaQualifiche;
