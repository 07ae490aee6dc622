#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaDiocesi.h"

// The dioceses: the list of `Diocesi`, searched by description.
class TfrmGrigliaDiocesi : public SimpleListWindow
{
    Q_OBJECT

public:
    TfrmGrigliaDiocesi(Tform_DB &db, TfrmModificaDiocesi *editor, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Diocesi, db, editor, parent)
    {
    }
};

extern TfrmGrigliaDiocesi *frmGrigliaDiocesi;
