#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaStatoCivile.h"

// The civil statuses: the list of `StatoCivile`, searched by description.
class TfrmGrigliaStatoCivile : public SimpleListWindow
{
    Q_OBJECT

public:
    TfrmGrigliaStatoCivile(Tform_DB &db, TfrmModificaStatoCivile *editor, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::StatoCivile, db, editor, parent)
    {
    }
};

extern TfrmGrigliaStatoCivile *frmGrigliaStatoCivile;
