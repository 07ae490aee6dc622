#pragma once

#include "EditWindow.h"

class DataEdit;
class DataLookupCombo;
class QTabWidget;
class QToolButton;
class Tform_DB;

// The record of one marriage, the current row of TableFedeliMatrimoni: its
// celebration, its two spouses (persons of the registry) with their witnesses,
// and, on the second page, the documents of the marriage file printed for it.
// The faithful editor opens it on a marriage of the person whose record is
// open, with that person's side fixed. "Indietro" stores a changed marriage
// and closes once both spouses, two different persons, and the date are
// there; "Annulla", offered for a marriage just added, deletes it. The
// faithful editor's list of marriages (TableFedeliMatrimoniVisualizzazione)
// is read again whenever the marriage is stored or deleted.
class TfrmModificaMatrimonio : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1770; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaMatrimonio(Tform_DB &db, QWidget *parent = nullptr);

    // The spouse side (1 = "Coniuge 1", 2 = "Coniuge 2") the opening caller
    // fixes: its lookup and its three spouse buttons disabled; the other side
    // enabled.
    void lockSpouse(int side);
    // Both sides enabled again (after the editor closes).
    void unlockSpouses();
    void showFirstPage();

    void spdIndietroClick() override;
    void spdAnnullaClick() override;
    void Button4Click();       // "oggi"
    void SpeedButton47Click(); // this parish's name
    void SpeedButton44Click(); // the priest, from the clergy
    // "+" beside the priest: a new clergy member, who becomes the priest.
    void nuovoParroco();
    // The spouse buttons of a side: a person chosen in the spouse finder
    // (SpeedButton1 / SpeedButton51), a new person (SpeedButton2 /
    // SpeedButton50), the spouse's own record (SpeedButton3 / SpeedButton49).
    void scegliConiuge(int side);
    void nuovoConiuge(int side);
    void apriConiuge(int side);
    // A document of the marriage file: 'spouses' are the sides that must be
    // chosen first (1, 2, or 3 for both). True when it was requested.
    bool stampa(int numero, int spouses = 3);
    void soloCanonicoClick();

    DataEdit *DBEditData;
    DataLookupCombo *DBLookupConiuge1;
    DataLookupCombo *DBLookupConiuge2;
    // Each spouse's new, open and find buttons.
    QToolButton *m_spouseButtons[2][3] = {};
    QTabWidget *PageControl2; // the inner pages of the prints

protected:
    bool checksPass() override;
    void store() override;
    // The persons the spouses are chosen from are read at the first showing.
    void showEvent(QShowEvent *event) override;

private:
    EditorPage marriagePage();
    QList<EditorRow> spouseRows(int side);
    void addPrintsPage();
    DataLookupCombo *spouseLookup(int side) const;
    QStringList spouseButtons(int side) const;
    void setSpouseEnabled(int side, bool enabled);
    bool spouseChosen(int side);
    void setColumn(const QString &name, const QVariant &value);
    qint64 column(const QString &name) const;
    void duplicateWarning();

    Tform_DB &m_db;
};

extern TfrmModificaMatrimonio *frmModificaMatrimonio;
