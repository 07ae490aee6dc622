#pragma once

#include "SimpleEditWindow.h"

// The calendar entry types: the editor of the list's current row of `TipologiaCalendario`.
class TfrmModificaTipologiaCalendario : public SimpleEditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2400; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaTipologiaCalendario(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleEditWindow(SimpleTableId::TipologiaCalendario, db, parent)
    {
    }
};

extern TfrmModificaTipologiaCalendario *frmModificaTipologiaCalendario;
