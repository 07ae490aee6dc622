#pragma once

#include "ListWindow.h"

class GridLayoutMenu;
class QLineEdit;
class SearchBoxes;
class Tform_DB;

// The municipalities: the list of `Comuni` with its official codes, searched by
// name, province, postcode and codes together. A municipality added starts
// with the postcode "00000", to be corrected in the editor.
class TfrmGrigliaComuni : public ListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1050; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaComuni(Tform_DB &db, QWidget *parent = nullptr);

    // The search group "Cerca Per:" and its six boxes, each by its designer name.
    SearchBoxes *GroupBox1;
    QLineEdit *Edit1;  // "Descrizione"
    QLineEdit *Edit2;  // "Codice Istat"
    QLineEdit *Edit3;  // "Codice Belfiore"
    QLineEdit *Edit4;  // "Provincia"
    QLineEdit *Edit5;  // "Prefisso"
    QLineEdit *txtCap; // "Cap"
    GridLayoutMenu *layoutMenu;

protected:
    void initialiseNewRecord() override;
    void afterNewRecordStored() override {}
};

extern TfrmGrigliaComuni *frmGrigliaComuni;
