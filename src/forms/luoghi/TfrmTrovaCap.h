#pragma once

#include "FinderWindow.h"

class GridLayoutMenu;
class QLineEdit;
class SearchBoxes;
class Tform_DB;

// Whether the postcode finder was last left without a choice ("Indietro");
// false once a street was chosen. It keeps its value between showings.
extern bool TrovaCapAnnullato;

// The postcode finder: the streets of one municipality (the rows its caller
// put into TableIndirizzi), searched by hamlet and street. A double click
// chooses the street: the finder closes with TableIndirizzi on it.
class TfrmTrovaCap : public FinderWindow
{
    Q_OBJECT

public:
    explicit TfrmTrovaCap(Tform_DB &db, QWidget *parent = nullptr);

    SearchBoxes *GroupBox1; // "Cerca"
    QLineEdit *Edit1;       // "Frazione"
    QLineEdit *Edit2;       // "Indirizzo"
    GridLayoutMenu *layoutMenu;
};

extern TfrmTrovaCap *frmTrovaCap;
