#pragma once

#include <QDialog>

class QLabel;

// The about window: who made the program and how to reach them. The contact
// lines come from realizzazione.ini in the program folder, so the office that
// installs the program writes its own.
class TfrmRealizzazione : public QDialog
{
    Q_OBJECT

public:
    static constexpr int helpContext = 3100; // its topic in the help (F1, "Aiuto")
    explicit TfrmRealizzazione(QWidget *parent = nullptr);

    // Reads the contact lines again (the program folder may have changed).
    void loadContacts();

    QLabel *Label2; // e-mail
    QLabel *Label8; // web address

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Label2Click();
    void Label8Click();
    void spdIndietroClick();
    void spdHelpClick();

    QLabel *m_terms;
    QLabel *m_telephone;
};

extern TfrmRealizzazione *frmRealizzazione;
