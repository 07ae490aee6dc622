#pragma once

#include "FieldDataLink.h"

#include <QLineEdit>

class DataSource;
class Field;

// A one-line edit bound to a field of a data source's current row. Typing,
// pasting and a right-button press (the context menu, from which text can be
// pasted) are the user's changes: they put the dataset into edit state and are
// told by userChanged(). The text is written into the field when the dataset
// asks its controls for their values (before a post).
class DataEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DataEdit(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }
    // Whether the text differs from the field's and is still to be written.
    bool modified() const { return m_link.modified(); }

Q_SIGNALS:
    void userChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // A key or a paste that would go past what the column holds: the box
    // stops there, and says so once for the record shown.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void userEdited();
    bool wouldOverflow(int added) const;
    void tellTooLong();
    void showField(Field *field);

    FieldDataLink m_link;
    bool m_toldTooLong = false;
};
