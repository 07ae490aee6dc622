#pragma once

#include "DescriptionListWindow.h"

class GridLayoutMenu;
class Tform_DB;

// The stored notices: the list of `Avvisi`, their descriptions and the
// beginning of each text, searched by description. The notice wizard imports
// them as the text of a mailing, and adds one with this list's "Aggiungi".
class TfrmGrigliaAvvisi : public DescriptionListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2600; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaAvvisi(Tform_DB &db, QWidget *parent = nullptr);

    // As much of a notice's text as the grid shows: what ConvertiMemo shows.
    static constexpr int testoMostrato = 100;

    // A click on a title sorts by that column; the text is not sorted.
    void DBGrid1TitleClick(const QString &field);

    GridLayoutMenu *layoutMenu;

protected:
    void initialiseNewRecord() override;
    void afterNewRecordStored() override;
    void changeEvent(QEvent *event) override;

private:
    void FormActivate();
};

extern TfrmGrigliaAvvisi *frmGrigliaAvvisi;
