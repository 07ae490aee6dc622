#pragma once

#include "SimpleEditWindow.h"

// The dioceses: the editor of the list's current row of `Diocesi`.
class TfrmModificaDiocesi : public SimpleEditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2150; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaDiocesi(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::Diocesi, db, parent)
    {
    }
};

extern TfrmModificaDiocesi *frmModificaDiocesi;
