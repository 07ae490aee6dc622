#pragma once

#include <QDialog>

class StringGrid;

// The calendar entries whose reminder is due, listed once at start-up. A
// double click on an entry opens it in the calendar entry editor.
class TfrmPromemoriaScadenze : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPromemoriaScadenze(QWidget *parent = nullptr);

    StringGrid *StringGrid2;

    void StringGrid2DblClick();

private:
    void spdIndietroClick();
};

extern TfrmPromemoriaScadenze *frmPromemoriaScadenze;
