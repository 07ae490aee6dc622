#pragma once

#include "EditWindow.h"

class DataCheckBox;
class DataEdit;
class DataLookupCombo;
class Tform_DB;

// The editor of a clergy member: his name (required), his qualification,
// chosen from the qualifications and stored as their text, and whether he is a
// bishop. A new name is carried into every calendar entry of the member; the
// sacraments and marriages keep the name they were written with.
class TfrmModificaClero : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2100; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaClero(Tform_DB &db, QWidget *parent = nullptr);

    // The name box was touched since the last save (NominativoCleroModificato).
    bool nominativoModificato() const { return m_nominativoModificato; }

    DataEdit *DBEdit1;                  // "Nominativo"
    DataLookupCombo *DBLookupComboBox1; // "Qualifica"
    DataCheckBox *DBCheckBox1;          // "Vescovo"

protected:
    bool checksPass() override;
    void store() override;

private:
    void nominativoTouched() { m_nominativoModificato = true; }

    Tform_DB &m_db;
    bool m_nominativoModificato = false;
};

extern TfrmModificaClero *frmModificaClero;
