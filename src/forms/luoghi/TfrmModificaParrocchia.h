#pragma once

#include "EditWindow.h"

class DataEdit;
class QComboBox;
class DataImage;
class DataLookupCombo;
class Tform_DB;

// The editor of the one parish row: its name (required), seat, address,
// postcode, diocese and logo. Choosing the municipality copies its postcode.
// The logo is kept as a Windows bitmap whatever file it was loaded from; it can
// be saved back to a file, and Logo.bmp of the program folder opened in an
// image editor. There is no "Annulla": the row is never added or removed here.
class TfrmModificaParrocchia : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1800; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaParrocchia(Tform_DB &db, QWidget *parent = nullptr);

    // The filter of "Carica da File".
    static QString pictureFilter();
    // The titles offered for who signs the documents; the first is the default.
    static QStringList signatoryTitles();

    // The municipality chosen: its postcode goes into "Cap".
    void DBLookupComboBox1Click();
    // A new municipality, as the municipalities list adds one.
    void SpeedButton1Click();
    // The chosen municipality in its editor.
    void SpeedButton2Click();
    void btnCancellaClick();
    void btnCaricaDaFileClick();
    void btnSalvaImmagineClick();
    void btnModificaLogoClick();

    DataEdit *DBEdit1;
    DataLookupCombo *DBLookupComboBox1;
    DataEdit *DBEdit2;
    DataEdit *DBEdit3;
    DataLookupCombo *DBLookupComboBox2;
    DataImage *DBImage1;
    // The title of who signs the documents ("Il Parroco"...), kept in a table
    // of its own, ParrocchiaFirma, beside the parish's row.
    QComboBox *cmbTitoloFirma;

protected:
    bool checksPass() override;
    void showEvent(QShowEvent *event) override;
    void store() override;

private:
    QList<EditorRow> rows();
    void showError(const QString &text);
    void loadSignatory();
    void storeSignatory();

    Tform_DB &m_db;
};

extern TfrmModificaParrocchia *frmModificaParrocchia;
