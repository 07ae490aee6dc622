#pragma once

#include "ProgramWindow.h"

class DataGrid;
class GridLayoutMenu;
class PictureButton;
class QLineEdit;
class SearchBoxes;
class Tform_DB;

// Whether the postcode finder was last left without a choice ("Indietro");
// false once a street was chosen. It keeps its value between showings.
extern bool TrovaCapAnnullato;

// The postcode finder: the streets of one municipality (the rows its caller
// put into TableIndirizzi), searched by hamlet and street. A double click
// chooses the street: the finder closes with TableIndirizzi on it.
class TfrmTrovaCap : public ProgramWindow
{
    Q_OBJECT

public:
    explicit TfrmTrovaCap(Tform_DB &db, QWidget *parent = nullptr);

    void spdIndietroClick();
    void DBGrid1DblClick();

    PictureButton *spdIndietro;
    DataGrid *DBGrid1;
    SearchBoxes *GroupBox1; // "Cerca"
    QLineEdit *Edit1;       // "Frazione"
    QLineEdit *Edit2;       // "Indirizzo"
    GridLayoutMenu *layoutMenu;

protected:
    void leave() override { spdIndietroClick(); }

private:
    Tform_DB &m_db;
};

extern TfrmTrovaCap *frmTrovaCap;
