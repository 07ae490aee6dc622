#pragma once

#include "FinderWindow.h"

class GridLayoutMenu;
class QLineEdit;
class SearchBoxes;
class Tform_DB;

// Whether the spouse finder was last left without a choice ("Indietro");
// false once a person was chosen. It keeps its value between showings.
extern bool TrovaConiugeAnnullato;

// The spouse finder: every person of the registry (TableConiugi), narrowed as
// the user types the beginning of the surname or of the name, or the sex. A
// double click chooses the person: the finder closes with TableConiugi on them.
class TfrmTrovaConiuge : public FinderWindow
{
    Q_OBJECT

public:
    explicit TfrmTrovaConiuge(Tform_DB &db, QWidget *parent = nullptr);

    // The three boxes emptied, so that every person shows.
    void clearSearch();

    SearchBoxes *GroupBox1; // "Cerca"
    QLineEdit *Edit1;       // "Cognome"
    QLineEdit *Edit2;       // "Nome"
    QLineEdit *Edit3;       // "Sesso", the whole value
    GridLayoutMenu *layoutMenu;
};

extern TfrmTrovaConiuge *frmTrovaConiuge;
