#pragma once

#include "ListWindow.h"

class CalendarSearch;
class GridLayoutMenu;
class Tform_DB;

// The parish calendar: the list of `Calendario`, newest first, searched by
// clergy, type, note and dates or by one day of the month calendar, and
// exported as it is shown to an iCalendar file. An entry added here is stored
// by its editor, not before.
class TfrmGrigliaCalendario : public ListWindow
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1350; // its topic in the help (F1, "Aiuto")
    explicit TfrmGrigliaCalendario(Tform_DB &db, QWidget *parent = nullptr);

    // "reset" of the search group, which the launcher runs before showing the list.
    void BitBtn3Click();
    // "Esporta Cal.".
    void spdEsportaCalClick();

    CalendarSearch *GroupBox1;
    PictureButton *spdEsportaCal;
    GridLayoutMenu *layoutMenu;

protected:
    bool addRecord() override;
    void initialiseNewRecord() override;
    void afterNewRecordStored() override {}
    void afterEditorClosed() override;

private:
    Tform_DB &m_db;
};

extern TfrmGrigliaCalendario *frmGrigliaCalendario;
