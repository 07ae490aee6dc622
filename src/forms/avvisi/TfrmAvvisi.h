#pragma once

#include "EditWindow.h"

class DataEdit;
class DataMemo;
class Tform_DB;

// The editor of a stored notice: its description and its text, both required.
class TfrmAvvisi : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2700; // its topic in the help (F1, "Aiuto")
    explicit TfrmAvvisi(Tform_DB &db, QWidget *parent = nullptr);

    DataEdit *DBEdit1; // "Descrizione"
    DataMemo *DBMemo1; // "Testo"

protected:
    bool checksPass() override;
};

extern TfrmAvvisi *frmAvvisi;
