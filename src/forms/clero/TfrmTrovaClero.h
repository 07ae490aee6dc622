#pragma once

#include "FinderWindow.h"

class Tform_DB;

// Whether the clergy finder was last left without a choice ("Indietro");
// false once a member was chosen. It keeps its value between showings.
extern bool TrovaCleroAnnullato;

// The clergy finder: the members its caller put into TableCercaClero, sorted
// by a click on a title. A double click chooses the member: the finder closes
// with TableCercaClero on him.
class TfrmTrovaClero : public FinderWindow
{
    Q_OBJECT

public:
    explicit TfrmTrovaClero(Tform_DB &db, QWidget *parent = nullptr);
};

extern TfrmTrovaClero *frmTrovaClero;
