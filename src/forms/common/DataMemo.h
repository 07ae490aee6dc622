#pragma once

#include "FieldDataLink.h"

#include <QPlainTextEdit>

class DataSource;
class Field;

// A multi-line text bound to a field, shown whole (a field's display handler is
// for lists, not for editing). The user's changes behave as in DataEdit.
class DataMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DataMemo(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }
    bool modified() const { return m_link.modified(); }

Q_SIGNALS:
    void userChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void textChangedByAnyone();
    void showField(Field *field);

    FieldDataLink m_link;
    bool m_loading = false;
};
