#pragma once

#include <QDialog>

class QLineEdit;

// The administrator password prompt of the start-up: the caller reads Edit1
// after the window closes and checks it.
class TfrmPass : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPass(QWidget *parent = nullptr);

    QLineEdit *Edit1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void Edit1KeyPress();
};

extern TfrmPass *frmPass;
