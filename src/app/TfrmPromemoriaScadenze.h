#pragma once

#include <QDialog>

class StringGrid;

// The calendar entries whose reminder is due, listed once at start-up.
class TfrmPromemoriaScadenze : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPromemoriaScadenze(QWidget *parent = nullptr);

    StringGrid *StringGrid2;

private:
    void spdIndietroClick();
};

extern TfrmPromemoriaScadenze *frmPromemoriaScadenze;
