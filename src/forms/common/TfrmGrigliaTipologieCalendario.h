#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaTipologiaCalendario.h"

// The calendar entry types: the list of `TipologiaCalendario`, searched by description.
class TfrmGrigliaTipologieCalendario : public SimpleListWindow
{
    Q_OBJECT

public:
    TfrmGrigliaTipologieCalendario(Tform_DB &db, TfrmModificaTipologiaCalendario *editor, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::TipologiaCalendario, db, editor, parent)
    {
    }
};

extern TfrmGrigliaTipologieCalendario *frmGrigliaTipologieCalendario;
