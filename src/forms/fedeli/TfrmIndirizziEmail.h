#pragma once

#include "ProgramWindow.h"

class PictureButton;
class QAction;
class QPlainTextEdit;

// The e-mail addresses the faithful list copied: one line per person, the
// address followed by ", ", ready to be pasted into the recipients of a mail
// program. Its menu copies the whole text or the part selected.
class TfrmIndirizziEmail : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2500; // its topic in the help (F1, "Aiuto")
    explicit TfrmIndirizziEmail(QWidget *parent = nullptr);

    void CopiaTutto1Click();
    void Copia1Click();
    void spdIndietroClick();

    PictureButton *spdIndietro;
    QPlainTextEdit *Memo1;
    QAction *CopiaTutto1; // "Copia Tutto"
    QAction *Copia1;      // "Copia"

protected:
    void leave() override { spdIndietroClick(); }
};

extern TfrmIndirizziEmail *frmIndirizziEmail;
