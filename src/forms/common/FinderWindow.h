#pragma once

#include "ProgramWindow.h"

class DataGrid;
class DataSource;
class PictureButton;

// A finder: a pick list over the rows its caller put into a query. It is left
// with "Indietro", which reports no choice, or by a double click on a row,
// which chooses that row and leaves the query on it. The caller reads the
// finder's cancelled flag right after it closes; the flag keeps its value
// between showings. The grid stands under the tool bar; a finder adds its
// searches below it.
class FinderWindow : public ProgramWindow
{
    Q_OBJECT

public:
    // 'cancelled' is the finder's flag (TrovaCapAnnullato...), which lives as
    // long as the program.
    FinderWindow(const Frame &frame, DataSource *source, bool &cancelled, QWidget *parent = nullptr);

    void spdIndietroClick();
    void DBGrid1DblClick();

    PictureButton *spdIndietro;
    DataGrid *DBGrid1;

protected:
    void leave() override { spdIndietroClick(); }

private:
    bool &m_cancelled;
};
