#pragma once

#include "FiltriAvvisi.h"
#include "WizardStepWindow.h"

class KeyLookup;
class QComboBox;
class QFormLayout;
class QLineEdit;
class Tform_DB;

// The second step of the notice wizard: which faithful receive the notice, by
// residence, province, civil status, category, profession, sex, birth dates
// and note. "Continua" looks for them and goes on to the recipients.
class TfrmAvvisiClienti_Filtri : public WizardStepWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2900; // its topic in the help (F1, "Aiuto")
    explicit TfrmAvvisiClienti_Filtri(Tform_DB &db, QWidget *parent = nullptr);

    // Every filter emptied, as each passage through the first step leaves them.
    void svuotaFiltri();
    // The filters as the search reads them; false, after saying what to
    // correct, when a date box holds no date.
    bool leggiFiltri(FiltriAvvisi &filtri);
    void spdContinuaClick();

    KeyLookup *DBLookupComboBox1; // "Comune residenza"
    KeyLookup *DBLookupComboBox2; // "Provincia"
    KeyLookup *DBLookupComboBox3; // "Stato civile"
    KeyLookup *DBLookupComboBox4; // "Categoria"
    KeyLookup *DBLookupComboBox5; // "Professione"
    QComboBox *ComboBox1;         // "Sesso"
    QLineEdit *MaskEdit1;         // "Da data di nascita"
    QLineEdit *MaskEdit2;         // "Alla data di nascita"
    QLineEdit *Edit1;             // "Note"
    PictureButton *spdContinua;

private:
    void addLookups(Tform_DB &db, QFormLayout &form);
    QLineEdit *addDateBox(QFormLayout &form, const QString &label, const QString &objectName);
    void addRow(QFormLayout &form, const QString &label, QWidget *control, bool navigates);
    bool leggiData(QLineEdit *box, QString &date);
};

extern TfrmAvvisiClienti_Filtri *frmAvvisiClienti_Filtri;
