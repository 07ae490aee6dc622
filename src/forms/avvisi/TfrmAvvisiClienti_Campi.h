#pragma once

#include "EditWindow.h"

class DataMemo;
class KeyLookup;
class PictureButton;
class QToolButton;
class Tform_DB;

// The first step of the notice wizard: the text of the notice, this computer's
// `TempAvvisi` row, written here or imported from a stored notice. The text is
// kept until the program is started again; "Continua" stores it and goes on to
// the filters, with every filter emptied.
class TfrmAvvisiClienti_Campi : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2800; // its topic in the help (F1, "Aiuto")
    explicit TfrmAvvisiClienti_Campi(Tform_DB &db, QWidget *parent = nullptr);

    // The chosen stored notice's text becomes the text, after a question when
    // there is one already.
    void DBLookupComboBox1Click();
    // A new stored notice, as the notice list's "Aggiungi" adds it.
    void SpeedButton6Click();
    void spdContinuaClick();

    KeyLookup *DBLookupComboBox1; // "Importa da un avviso già predisposto"
    QToolButton *SpeedButton6;
    DataMemo *DBMemo1; // "Testo"
    PictureButton *spdContinua;

protected:
    // "Indietro" stores whatever text there is, empty too.
    bool checksPass() override { return true; }

private:
    QWidget *importLine(Tform_DB &db);

    Tform_DB &m_db;
};

extern TfrmAvvisiClienti_Campi *frmAvvisiClienti_Campi;
