#pragma once

#include "ListWindow.h"

class GridLayoutMenu;
class PictureButton;
class QAction;
class QLineEdit;
class QPushButton;
class SearchBoxes;
class Tform_DB;

// The faithful: every person of the registry in a grid painted in each
// person's colour (their own, else their category's), searched by six boxes
// when "cerca" is pressed. The editor works on TableFedeli, loaded with the one
// person shown, while the grid shows TableCercaFedeli.
class TfrmGrigliaFedeli : public ListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1750; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaFedeli(Tform_DB &db, QWidget *parent = nullptr);

    // The editor's three queries loaded for the person of the current row.
    void btnRequeryClick();
    void btnCercaClick();
    void btnResetClick();
    void spdCopiaEmailClick();
    void SelezionaTutti1Click();
    void ContaRecords1Click();

    // The background of a row: the person's own colour, else the category's,
    // else white (colour values 0x00BBGGRR).
    static qint64 rowColour(qint64 numeroColore, qint64 coloreCategoria);

    PictureButton *spdCopiaEmail;
    SearchBoxes *GroupBox1; // "Ricerche Per :"
    QLineEdit *Edit1;       // "Cognome"
    QLineEdit *Edit2;       // "Nome"
    QLineEdit *Edit3;       // "Telefono"
    QLineEdit *Edit4;       // "Cellulare"
    QLineEdit *Edit5;       // "Luogo Nasc."
    QLineEdit *Edit6;       // "Categoria"
    QPushButton *btnReset;
    QPushButton *btnCerca;
    QAction *SelezionaTutti1;
    QAction *ContaRecords1;
    GridLayoutMenu *layoutMenu;

protected:
    bool addRecord() override;
    void initialiseNewRecord() override;
    void afterNewRecordStored() override {}
    void deleteRecord() override;
    QString deleteQuestion() const override;
    void beforeEditorShown() override;
    void afterEditorClosed() override;
    void reload() override;

private:
    void makeSearch();
    void makeMenu();
    qint64 currentId() const;

    Tform_DB &m_db;
    bool m_adding = false; // "Aggiungi" has the editor open on the person it stored
};

extern TfrmGrigliaFedeli *frmGrigliaFedeli;
