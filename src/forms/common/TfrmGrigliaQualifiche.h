#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaQualifiche.h"

// The clergy qualifications: the list of `Qualifiche`, searched by description.
class TfrmGrigliaQualifiche : public SimpleListWindow
{
    Q_OBJECT

public:
    TfrmGrigliaQualifiche(Tform_DB &db, TfrmModificaQualifiche *editor, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Qualifiche, db, editor, parent)
    {
    }
};

extern TfrmGrigliaQualifiche *frmGrigliaQualifiche;
