#pragma once

#include "ListCombo.h"

// A drop-down over the rows of a data source that is bound to no column: it
// holds the key of the row the user chose, -1 while none is chosen. A choice
// makes the chosen row the list's current row; Backspace or Delete empty it
// again. The list follows the rows of the source (a requery, a filter), and the
// key chosen stays shown while its row is there.
class KeyLookup : public ListCombo
{
    Q_OBJECT

public:
    KeyLookup(DataSource *list, const QString &keyField, const QString &listField, QWidget *parent = nullptr);

    // The key of the row shown; -1 when none is.
    qint64 keyValue() const;
    // Shows the row of this key; a key no row has (-1) empties the drop-down.
    void setKeyValue(qint64 key);

Q_SIGNALS:
    // The user chose a row.
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void listRebuilt() override { setKeyValue(m_key); }

private:
    void choose(int index);

    qint64 m_key = -1;
};
