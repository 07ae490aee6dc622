#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaStatoCivile.h"

// The civil statuses: the list of `StatoCivile`, searched by description.
class TfrmGrigliaStatoCivile : public SimpleListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1950; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaStatoCivile(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::StatoCivile, db, parent)
    {
    }
};

extern TfrmGrigliaStatoCivile *frmGrigliaStatoCivile;
