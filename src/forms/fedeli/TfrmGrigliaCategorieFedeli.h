#pragma once

#include "DescriptionListWindow.h"

class Tform_DB;

// The categories of the faithful: the list of `FedeliCategoria`, searched by
// description. A category added is white; one deleted takes its colour away
// from its persons.
class TfrmGrigliaCategorieFedeli : public DescriptionListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1600; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaCategorieFedeli(Tform_DB &db, QWidget *parent = nullptr);

protected:
    void initialiseNewRecord() override;
    void afterNewRecordStored() override {}
    void deleteRecord() override;
    void beforeEditorShown() override;

private:
    Tform_DB &m_db;
};

extern TfrmGrigliaCategorieFedeli *frmGrigliaCategorieFedeli;
