#pragma once

#include "EditWindow.h"

class DataCheckBox;
class DataEdit;
class DataLookupCombo;
class QToolButton;
class Tform_DB;

// The editor of a calendar entry: its date and time (required), its type,
// chosen from the types and stored as their text, the clergy member concerned
// (his key and his name), a note, the day from which it is to be reminded and
// whether the matter is done. A reminder set after the entry's date is told
// once the entry is stored, and the editor stays open until it is corrected.
class TfrmModificaCalendario : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1400; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaCalendario(Tform_DB &db, QWidget *parent = nullptr);

    void Button3Click();      // "oggi"
    void SpeedButton5Click(); // new clergy member
    void SpeedButton6Click(); // open the clergy member
    void SpeedButton7Click(); // new type
    void SpeedButton8Click(); // open the type

    DataEdit *DBEdit1;                  // "Data"
    DataLookupCombo *DBLookupComboBox1; // "Tipologia"
    DataLookupCombo *DBLookupComboBox2; // "Clero"
    DataEdit *DBEdit2;                  // "Note"
    DataEdit *DBEdit3;                  // "Data avviso"
    DataCheckBox *DBCheckBox1;          // "Conclusa"
    QToolButton *Button3;

protected:
    bool checksPass() override;
    void store() override;

private:
    QList<EditorRow> rows();
    void DBLookupComboBox2Click();
    void DBLookupComboBox2Cleared();

    Tform_DB &m_db;
};

extern TfrmModificaCalendario *frmModificaCalendario;
