#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaTipologiaCalendario.h"

// The calendar entry types: the list of `TipologiaCalendario`, searched by description.
class TfrmGrigliaTipologieCalendario : public SimpleListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2000; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaTipologieCalendario(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::TipologiaCalendario, db, parent)
    {
    }
};

extern TfrmGrigliaTipologieCalendario *frmGrigliaTipologieCalendario;
