#pragma once

#include "ProgramWindow.h"

class DataCheckBox;
class DataEdit;
class DataLookupCombo;
class PictureButton;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

// The program's options: the single opzioni row, edited through the data
// module's TableOpzioni.
class TfrmOpzioni : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1450; // its topic in the help (F1, "Aiuto")
    explicit TfrmOpzioni(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QLineEdit *DBEdit2;
    QComboBox *ComboBox1;
    DataCheckBox *DBCheckBox18;
    DataEdit *DBEdit23;
    QToolButton *SpeedButton19, *SpeedButton20;
    DataLookupCombo *DBLookupComboBox18;
    PictureButton *spdHelp, *spdIndietro;
    // The copies of the archive, a setting of this computer (ImpostazioniCopie).
    QLineEdit *edtCartellaCopie;
    QToolButton *btnCartellaCopie;
    QSpinBox *spnCopieDaTenere, *spnGiorniPromemoria;

    // What the password entry shows while a password is set: never the password.
    static QString placeholderPasswordSet();

protected:
    void showEvent(QShowEvent *event) override;
    void leave() override;

private:
    QWidget *buildPage();
    QWidget *buildCopiePage();
    void loadCopie();
    void saveCopie();
    void btnCartellaCopieClick();
    void FormActivate();
    void spdIndietroClick();
    void spdHelpClick();
    void SpeedButton19Click();
    void SpeedButton20Click();
    void DBLookupComboBox18Click();
    void DBLookupComboBox18KeyDown();
    QString storedPassword() const;

    bool m_tabsListed = false;
    bool m_passwordTyped = false;
};

extern TfrmOpzioni *frmOpzioni;
