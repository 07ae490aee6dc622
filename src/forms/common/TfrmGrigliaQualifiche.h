#pragma once

#include "SimpleListWindow.h"
#include "TfrmModificaQualifiche.h"

// The clergy qualifications: the list of `Qualifiche`, searched by description.
class TfrmGrigliaQualifiche : public SimpleListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1900; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaQualifiche(Tform_DB &db, QWidget *parent = nullptr)
        : SimpleListWindow(SimpleTableId::Qualifiche, db, parent)
    {
    }
};

extern TfrmGrigliaQualifiche *frmGrigliaQualifiche;
