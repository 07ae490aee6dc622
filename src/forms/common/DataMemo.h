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
    // A key, a paste (by key or menu) or a drop that would go past what the
    // column holds: the memo takes what fits, and says so once for the record.
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void textChangedByAnyone();
    void showField(Field *field);
    // What the column holds, 0 when it sets no limit; and the characters that
    // may still be written in place of the selection.
    int maxLength() const;
    int room() const;
    void tellTooLong();

    FieldDataLink m_link;
    bool m_loading = false;
    bool m_toldTooLong = false;
};
