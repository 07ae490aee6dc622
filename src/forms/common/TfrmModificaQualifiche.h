#pragma once

#include "SimpleEditWindow.h"

// The clergy qualifications: the editor of the list's current row of `Qualifiche`.
class TfrmModificaQualifiche : public SimpleEditWindow
{
    Q_OBJECT

public:
    explicit TfrmModificaQualifiche(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::Qualifiche, db, parent)
    {
    }
};

extern TfrmModificaQualifiche *frmModificaQualifiche;
