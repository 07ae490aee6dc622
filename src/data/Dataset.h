#pragma once

#include "Field.h"
#include "RowStore.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class Engine;
class FilterExpression;
class SortOrder;

// The query object every window works through. It reads all the rows of its
// SQL when opened and then navigates, filters, sorts and edits them in memory;
// a posted row is written back to the one table its columns come from, by that
// table's counter key.
//
// As the programs expect of a dataset: moving to another row, requerying or
// closing while a row is being edited first posts it when it was changed and
// cancels it when it was not; edit on an empty dataset appends.
class Dataset : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Engine *connection = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    void setConnection(Engine *connection) { m_connection = connection; }
    Engine *connection() const { return m_connection; }
    // The SQL text, in the archive's dialect; changing it closes the dataset.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }

    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    // Reads the same text again; filter and sort stay; the cursor goes to the first row.
    void requery();

    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    // The position of the current row among the visible ones; -1 when there is none.
    int recNo() const { return m_current; }
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int position);
    bool eof() const { return m_eof || m_visible.empty(); }
    bool bof() const { return m_bof || m_visible.empty(); }
    // Moves to the first visible row whose field equals the value; false (and no
    // move) when none does.
    bool locate(const QString &fieldName, const QVariant &value);

    // Raises SqlError, keeping the filter in force, when the text is malformed.
    void setFilter(const QString &text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    void setSort(const QString &text);
    QString sort() const { return m_sortText; }

    State state() const { return m_state; }
    bool modified() const { return m_modified; }
    void edit();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Asks the bound controls to write their values into the current row.
    void updateRecord();
    // When off, a posted insert leaves the new key unread, as some engines do.
    void setReadsInsertedKey(bool on) { m_readsInsertedKey = on; }

    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const { return m_fields.at(size_t(index)).get(); }
    // Any case; raises SqlError when the dataset has no such field.
    Field *fieldByName(const QString &name) const;
    Field *findField(const QString &name) const;

    // Suspend and resume the notifications to the data sources; nested. The last
    // enable sends one reset.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // The store row of the current row, or of the visible row at a position; -1
    // when there is none.
    int currentRow() const;
    int rowAt(int position) const;
    QVariant valueAt(int row, int field) const;
    QString textAt(int row, int field) const;
    // The value as the archive stores it: dates as 'YYYY-MM-DD HH:MM:SS' (or as
    // the text they were read from, when it had another form), yes/no as -1 or 0.
    QVariant storedValue(int row, int field) const;

    // Used by Field.
    QVariant currentValue(int field) const { return valueAt(currentRow(), field); }
    QVariant originalValue(int field) const;
    void setCurrentValue(int field, const QVariant &value);

Q_SIGNALS:
    void stateChanged();
    void currentChanged();
    void fieldChanged(int field);
    void rowsReset();
    void updateRecordRequested();

private:
    void checkBrowseMode();
    void requireActive() const;
    void readRows();
    void buildFields(const class Cursor &cursor);
    void compileFilterAndSort();
    void rebuildVisible();
    void showRowsFromTheFirst();
    void toFirstRow();
    void setCurrent(int position);
    void hideRow(int row);
    void snapshotCurrent();
    void notifyState();
    void notifyCurrent();
    void notifyReset();

    // Writing rows back (DatasetPost.cpp).
    QString targetTable(const std::vector<int> &fields) const;
    Field *keyField(const QString &table) const;
    void postInsert();
    void postUpdate();
    void deleteInTable();

    Engine *m_connection = nullptr;
    QString m_sql;
    State m_state = State::Inactive;
    RowStore m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<bool> m_hidden;
    std::vector<int> m_visible;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filter;
    QString m_sortText;
    std::unique_ptr<SortOrder> m_sort;
    int m_disabled = 0;
    bool m_readsInsertedKey = true;
    // The current row as read, before the edit: the values the update checks
    // against the archive, and the cells a cancel puts back.
    std::vector<QVariant> m_original;
    std::vector<RowStore::Cell> m_originalCells;
    std::vector<bool> m_changed;
    bool m_modified = false;
};
