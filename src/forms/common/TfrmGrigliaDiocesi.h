#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaDiocesi.h"

// The dioceses: the list of `Diocesi`, searched by description.
class TfrmGrigliaDiocesi : public SimpleListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1700; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaDiocesi(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Diocesi, db, parent)
    {
    }
};

extern TfrmGrigliaDiocesi *frmGrigliaDiocesi;
