#pragma once

#include "FieldDataLink.h"

#include <QCheckBox>

class DataSource;
class Field;

// A check box bound to a yes/no field: ticked for yes. A click (or Space) by the
// user is a choice: the dataset goes into edit state and the field takes true or
// false at once.
class DataCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DataCheckBox(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }

Q_SIGNALS:
    void userChanged();

private:
    void chosen();
    void showField(Field *field);

    FieldDataLink m_link;
};
