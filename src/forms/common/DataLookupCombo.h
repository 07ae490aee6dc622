#pragma once

#include "FieldDataLink.h"
#include "ListCombo.h"

class DataSource;
class Field;

// A drop-down list bound to a key column: it lists the list field of every row
// of the list dataset (or a fixed list of texts that are their own keys) and
// shows the row whose key field equals the bound column's value (no text when
// none does). A choice puts the bound dataset into edit state, writes the
// chosen key into the column at once and makes the chosen row the list
// dataset's current row. When the window asks for it, Backspace or Delete
// clears the bound column (null).
class DataLookupCombo : public ListCombo
{
    Q_OBJECT

public:
    explicit DataLookupCombo(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }
    void setClearsOnDelete(bool on) { m_clearsOnDelete = on; }

Q_SIGNALS:
    // A choice or a clearing by the user.
    void userChanged();
    void chosen();
    void cleared();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void listRebuilt() override { showField(m_link.field()); }

private:
    void showField(Field *field);
    void choose(int index);
    void clearColumn();

    FieldDataLink m_link;
    bool m_clearsOnDelete = false;
};
