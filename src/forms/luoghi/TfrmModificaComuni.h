#pragma once

#include "EditWindow.h"

class DataCheckBox;
class DataEdit;
class DataLookupCombo;
class Tform_DB;

// The editor of a municipality: its name (required), postcode, official codes,
// telephone prefix, province, region, nation and coordinates. Choosing a
// province whose region is known sets the region too; the user may still
// change it afterwards.
class TfrmModificaComuni : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1000; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaComuni(Tform_DB &db, QWidget *parent = nullptr);

    // A province chosen: the region follows it when the province has one.
    void DBLookupComboBox1Click();

    DataCheckBox *DBCheckBox1;          // "Capoluogo"
    DataEdit *DBEdit1;                  // "Descrizione"
    DataEdit *DBEdit2;                  // "Cap"
    DataEdit *DBEdit3;                  // "Codice Istat"
    DataEdit *DBEdit4;                  // "Codice Belfiore"
    DataEdit *DBEdit5;                  // "Prefisso Telefonico"
    DataLookupCombo *DBLookupComboBox1; // "Provincia"
    DataLookupCombo *DBLookupComboBox2; // "Regione"
    DataLookupCombo *DBLookupComboBox3; // "Nazione"
    DataEdit *DBEdit6;                  // "Longitudine"
    DataEdit *DBEdit7;                  // "Latitudine"

protected:
    bool checksPass() override;

private:
    QList<EditorRow> rows();

    Tform_DB &m_db;
};

extern TfrmModificaComuni *frmModificaComuni;
