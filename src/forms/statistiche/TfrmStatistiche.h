#pragma once

#include "ProgramWindow.h"
#include "Statistiche.h"

class QChartView;
class QSpinBox;
class QTableView;
class QTableWidget;
class QToolButton;
class StatisticheModello;
class Tform_DB;

// "Statistiche": the yearly numbers of the registers for a year or a range of
// years, as a table (year by act) and a bar chart of the same range; the
// persons and families of the archive and the rows left out below. A double
// click on a number opens the faithful list on the persons it counts;
// "Stampa" prints the page, "Esporta" writes the table to a workbook.
class TfrmStatistiche : public ProgramWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 3200;

    explicit TfrmStatistiche(Tform_DB &db, QWidget *parent = nullptr);

    // The range shown; the numbers counted again from the archive.
    void impostaAnni(int da, int a);
    // Counts the range the boxes show.
    void aggiorna();
    const Statistiche::Risultato &risultato() const;

    QSpinBox *spnDa;
    QSpinBox *spnA;
    QTableView *grdStatistiche;
    QTableWidget *grdAltri;
    QChartView *chtStatistiche;
    QToolButton *spdHelp;
    QToolButton *spdStampa;
    QToolButton *spdEsporta;
    QToolButton *spdIndietro;

    void spdStampaClick();
    void spdEsportaClick();
    void grdStatisticheDblClick();
    void grdAltriDblClick();

protected:
    void leave() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    void buildRange();
    void showOthers();
    void openPersons(const Statistiche::Conteggio &count);

    Tform_DB &m_db;
    StatisticheModello *m_model;
    bool m_counted = false;
};

extern TfrmStatistiche *frmStatistiche;
