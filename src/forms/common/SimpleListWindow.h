#pragma once

#include "DescriptionListWindow.h"
#include "SimpleTable.h"

class SimpleEditWindow;
class Tform_DB;

// The list of one of the simple tables, with the settings of its table.
class SimpleListWindow : public DescriptionListWindow
{
    Q_OBJECT

public:
    SimpleListWindow(SimpleTableId id, Tform_DB &db, QWidget *parent = nullptr);

    const SimpleTable &table() const { return m_table; }

protected:
    void initialiseNewRecord() override;
    void afterNewRecordStored() override;

private:
    const SimpleTable &m_table;
};
