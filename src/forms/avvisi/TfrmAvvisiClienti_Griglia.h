#pragma once

#include "WizardStepWindow.h"

class CheckListBox;
class Dataset;
class QAction;
class Tform_DB;

// The last step of the notice wizard: the faithful the filters found, each
// ticked to receive the notice. "Stampa" makes them this computer's recipients
// and prints one letter for each.
class TfrmAvvisiClienti_Griglia : public WizardStepWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 3000; // its topic in the help (F1, "Aiuto")
    explicit TfrmAvvisiClienti_Griglia(Tform_DB &db, QWidget *parent = nullptr);

    // The check list's text of a person: three blanks, the name, '|' and the key.
    static QString testoElemento(const QString &nominativo, qint64 id);
    // The key an item's text carries after its last '|'; 0 when there is none.
    static qint64 chiaveElemento(const QString &text);

    // The persons 'sql' finds, every one with a name in the list, all ticked.
    void caricaDestinatari(const QString &sql);
    void SelezionaTutti1Click();
    void NessunaSelezione1Click();
    void spdStampaClick();

    Dataset *ADOQuery1; // the persons found
    CheckListBox *CheckListBox1;
    QAction *SelezionaTutti1;
    QAction *NessunaSelezione1;
    PictureButton *spdStampa;

private:
    void scriviDestinatari();

    Tform_DB &m_db;
};

extern TfrmAvvisiClienti_Griglia *frmAvvisiClienti_Griglia;
