#pragma once

#include "DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Dataset;
class Field;

// What ties a data-aware control to one field of a data source. It tells the
// control when to show the field's value again (another row, new rows, a change
// of the field by code) and when to write its own value into the field (the
// dataset's update-record request, before a post). A value shown by loading is
// never a change of the user's: only the control, when the user types or
// chooses, marks the link modified, and only a modified link writes.
class FieldDataLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldDataLink(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    void setFieldName(const QString &name);
    QString fieldName() const { return m_fieldName; }

    // The dataset behind the source; nullptr when there is none.
    Dataset *dataset() const;
    // The bound field of the open dataset; nullptr when the dataset is closed or
    // has no such field.
    Field *field() const;

    // Puts the dataset into edit state for a change of the user's, without the
    // control being reloaded meanwhile (editing an empty dataset appends a row).
    // False when there is no field to change.
    bool edit();

    // The user typed into the control: the dataset goes into edit state and the
    // link is modified; when it cannot, the control shows the field again.
    // True when the change stands. Errors go to the standard error box.
    bool userTyped();
    // A right-button press, from which the user may paste: the dataset goes
    // into edit state. True when it did.
    bool userPressedRight();
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // Writes the control's value now when it was changed by the user.
    void write();

    // How the control shows the field (nullptr when there is none) and writes it.
    void setLoader(std::function<void(Field *)> loader) { m_loader = std::move(loader); }
    void setWriter(std::function<void(Field &)> writer) { m_writer = std::move(writer); }
    // Shows the field's present value; the control is no longer modified.
    void load();

Q_SIGNALS:
    // The dataset's state changed (a control may follow whether it can edit).
    void stateChanged();

private:
    void fieldChanged(int index);

    QPointer<DataSource> m_source;
    QString m_fieldName;
    std::function<void(Field *)> m_loader;
    std::function<void(Field &)> m_writer;
    bool m_modified = false;
    bool m_editing = false;
};
