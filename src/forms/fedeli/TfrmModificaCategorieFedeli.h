#pragma once

#include "EditWindow.h"

class ColourBox;
class DataEdit;
class Tform_DB;

// The editor of a category of the faithful: its description, required, and
// its display colour, which a save copies into the rows of its persons.
class TfrmModificaCategorieFedeli : public EditWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 2050; // its topic in the help (F1, "Aiuto")
    explicit TfrmModificaCategorieFedeli(Tform_DB &db, QWidget *parent = nullptr);

    // The colour box shows a stored colour; none (0 or less) shows white.
    void showColour(qint64 value);

    DataEdit *DBEdit1;
    ColourBox *ColorBox1;

protected:
    bool checksPass() override;
    void store() override;

private:
    Tform_DB &m_db;
};

extern TfrmModificaCategorieFedeli *frmModificaCategorieFedeli;
