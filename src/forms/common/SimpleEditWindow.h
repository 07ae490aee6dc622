#pragma once

#include "EditWindow.h"
#include "SimpleTable.h"

class DataEdit;
class QLabel;
class Tform_DB;

// The editor of one of the simple tables: the one edit `Descrizione`, which may
// not be left empty.
class SimpleEditWindow : public EditWindow
{
    Q_OBJECT

public:
    SimpleEditWindow(SimpleTableId id, Tform_DB &db, QWidget *parent = nullptr);

    const SimpleTable &table() const { return m_table; }

    QLabel *Label1;
    DataEdit *DBEdit2;

protected:
    bool checksPass() override;

private:
    static QString missingText();

    const SimpleTable &m_table;
};
