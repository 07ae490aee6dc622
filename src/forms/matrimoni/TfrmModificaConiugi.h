#pragma once

#include "EditWindow.h"
#include "FedeliRighe.h"

class DataEdit;
class DataLookupCombo;
class Tform_DB;

// A spouse's personal data: the person of the registry on whom TableConiugi
// stands, chosen (or just created) as a spouse in the marriage editor. A
// shorter form of the person's record, on one page and without the
// sacraments; it is left only with "Indetro", which requires surname, name,
// birth date, birthplace and sex, or, for a person just created, "Annulla",
// which deletes them again. The editor remembers which of the two it was.
//
// Besides the changed flag it keeps the name flag: the surname or the name was
// touched, so the name the lists show the person by is built again at the
// next save.
class TfrmModificaConiugi : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2200; // the faithful editor's topic: a spouse is one of the faithful
    explicit TfrmModificaConiugi(Tform_DB &db, QWidget *parent = nullptr);

    void showFirstPage();
    // Whether the editor was last left with "Annulla" (the person deleted);
    // false after "Indetro".
    bool annullato() const { return m_annullato; }
    bool nominativoModificato() const { return m_nominativoModificato; }

    void spdIndietroClick() override;
    void spdAnnullaClick() override;
    void DBEditDataNascitaExit();
    void SpeedButton21Click(); // this parish's name
    void SpeedButton17Click(); // the postcode
    void spdCalcolaCodFiscaleClick();

    DataEdit *DBEditCognome;
    DataEdit *DBEditNome;
    DataLookupCombo *DBLookupLuogoNascita;
    DataEdit *DBEditDataNascita;
    DataLookupCombo *DBComboSesso;
    DataEdit *DBEditCodFiscale;
    DataLookupCombo *DBLookupComuneResidenza;
    DataEdit *DBEditCap;
    DataLookupCombo *DBLookupCategoria = nullptr;

protected:
    bool checksPass() override;
    void store() override;

private:
    EditorPage personPage();
    FedeliRighe::ControlliPersona controlliPersona();
    qint64 column(const char *name) const;

    Tform_DB &m_db;
    bool m_nominativoModificato = false;
    bool m_annullato = false;
};

extern TfrmModificaConiugi *frmModificaConiugi;
