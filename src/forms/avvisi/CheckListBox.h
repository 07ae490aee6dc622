#pragma once

#include <QListWidget>

// A list of items with a check box each, laid out in columns filled from the
// top down, as many columns side by side as the list is made with. An item's
// text may carry further pieces after a '|' (a key, say): only the first piece
// is drawn, on one line, centred in the item's height.
class CheckListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit CheckListBox(int columns, QWidget *parent = nullptr);

    int columns() const { return m_columns; }

    void addCheckItem(const QString &text, bool checked);
    // Every item ticked, or none.
    void setAllChecked(bool checked);
    // The texts of the ticked items, in list order.
    QStringList checkedTexts() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitGrid();

    int m_columns;
};
