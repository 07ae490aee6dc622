#pragma once

#include "SimpleEditWindow.h"

// The civil statuses: the editor of the list's current row of `StatoCivile`.
class TfrmModificaStatoCivile : public SimpleEditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2350; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaStatoCivile(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::StatoCivile, db, parent)
    {
    }
};

extern TfrmModificaStatoCivile *frmModificaStatoCivile;
