#pragma once

#include "EditWindow.h"
#include "FedeliRighe.h"

class ColourBox;
class DataCheckBox;
class DataGrid;
class GridLayoutMenu;
class DataEdit;
class DataLookupCombo;
class Tform_DB;
struct FedeliRegistro;

// The record of one person: their personal data on the first page, their
// sacraments, marriages and death on the others. It edits TableFedeli, which
// the faithful list loads with that one person before showing it.
//
// Besides the changed flag it keeps a second one: the surname or the name was
// touched, so the name the lists show the person by is built again at the next
// save. The person's colour is written only by "Indietro".
class TfrmModificaFedeli : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2200; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaFedeli(Tform_DB &db, QWidget *parent = nullptr);

    bool nominativoModificato() const { return m_nominativoModificato; }

    // The first page shown; the colour box shows the person's stored colour.
    void showFirstPage();
    void showColour();

    void spdIndietroClick() override;
    void spdAnnullaClick() override;
    void PageControl1Change(int index);
    void DBEditDataNascitaExit();
    void DBLookupCategoriaClick();
    void DBLookupCategoriaCleared();
    void spdParrocchiaClick();
    void spdCercaCapClick();
    void spdCalcolaCodFiscaleClick();
    void btnDichiarazionePadrinoClick();
    void btnIdoneitaClick();
    // The buttons of the register pages: a date column set to today (or now,
    // with the time), a parish column set to this parish's name, a minister
    // chosen from the clergy 'sql' selects (his key into 'idField' when there
    // is one), a certificate printed from the stored record.
    void writeNow(const QString &field, bool withTime);
    void writeParish(const QString &field);
    void pickMinister(const QString &sql, const QString &nameField, const QString &idField);
    void printCertificate(int numero);
    // The marriages' page.
    void spdEliminaMatrimonioClick();
    void spdAggiungiMatrimonioClick();
    void spdModificaMatrimonioClick();

    DataEdit *DBEditCognome;
    DataEdit *DBEditNome;
    DataLookupCombo *DBLookupLuogoNascita;
    DataEdit *DBEditDataNascita;
    DataLookupCombo *DBLookupCategoria;
    DataLookupCombo *DBComboSesso;
    DataEdit *DBEditCodFiscale;
    DataLookupCombo *DBLookupComuneResidenza;
    DataEdit *DBEditCap;
    ColourBox *ColorBox1;
    DataCheckBox *DBCheckAnnullato;
    PictureButton *spdEliminaMatrimonio;
    PictureButton *spdAggiungiMatrimonio;
    PictureButton *spdModificaMatrimonio;
    DataGrid *DBGridMatrimoni;
    GridLayoutMenu *marriagesLayout;

protected:
    // Every showing starts at the surname, where a person's record begins.
    void showEvent(QShowEvent *event) override;
    bool checksPass() override;
    void store() override;

private:
    EditorPage personPage();
    QList<EditorPage> registerPages();
    void buildMarriagePage(QWidget *page);
    QList<EditorRow> registerRows(const FedeliRegistro &r);
    EditorRow registerDate(const char *label, const QString &field, const QString &buttonName, bool withTime);
    EditorRow ministerRow(const char *label, const QString &field, const QString &name, const QString &sql,
                          const QString &idField = {});
    // The "+" beside a minister's box: the clergy member added is chosen there.
    void addMinister(const QString &nameField, const QString &idField);
    FedeliRighe::ControlliPersona controlliPersona();
    qint64 column(const char *name) const { return integer(QLatin1String(name)); }
    qint64 integer(const QString &name) const;
    void setColumn(const QString &name, const QVariant &value);
    void print(int numero);

    Tform_DB &m_db;
    bool m_nominativoModificato = false;
};

extern TfrmModificaFedeli *frmModificaFedeli;
