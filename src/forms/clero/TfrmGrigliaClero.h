#pragma once

#include "ListWindow.h"

class GridLayoutMenu;
class QLineEdit;
class SearchBoxes;
class Tform_DB;

// The clergy: the list of `Clero`, searched by name and qualification
// together. "Aggiungi" empties both searches, so that the new member shows,
// and gives him the parish's preset values.
class TfrmGrigliaClero : public ListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1650; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaClero(Tform_DB &db, QWidget *parent = nullptr);

    // The search group "Cerca Per:" and its two boxes.
    SearchBoxes *GroupBox1;
    QLineEdit *Edit1; // "Nominativo"
    QLineEdit *Edit2; // "Qualifica"
    GridLayoutMenu *layoutMenu;

protected:
    void beforeNewRecord() override;
    void initialiseNewRecord() override;
    void afterNewRecordStored() override {}

private:
    Tform_DB &m_db;
};

extern TfrmGrigliaClero *frmGrigliaClero;
