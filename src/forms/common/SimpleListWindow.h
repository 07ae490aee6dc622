#pragma once

#include "ListWindow.h"
#include "SimpleTable.h"

class QLabel;
class QLineEdit;
class SimpleEditWindow;
class Tform_DB;

// The list of one of the simple tables: the single column `Descrizione` and a
// search box that shows the rows whose description begins with its text.
class SimpleListWindow : public ListWindow
{
    Q_OBJECT

public:
    SimpleListWindow(SimpleTableId id, Tform_DB &db, QWidget *parent = nullptr);

    const SimpleTable &table() const { return m_table; }

    void Edit1Change();

    QLabel *Label1;
    QLineEdit *Edit1;

protected:
    void initialiseNewRecord() override;
    void afterNewRecordStored() override;

private:
    const SimpleTable &m_table;
};
