#pragma once

#include "EditorRow.h"
#include "FocusColours.h"

#include <QObject>
#include <QPointer>

class DataEdit;
class DataSource;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

// Builds the pages of an editor from their rows, and is the one place where
// every control of an editor gets what all of them share: the focus colours,
// Enter/Down/Up navigation, the changed flag when the user changes it, the
// label as its accessible name (a screen reader says "Cognome"), and, for the
// required rows, the check that refuses an empty one.
class EditorForm : public QObject
{
    Q_OBJECT

public:
    EditorForm(DataSource *source, QWidget *window, FocusColours::Controls colours = FocusColours::Controls::Any);

    // The page's widget, with its rows laid out one under the other.
    QWidget *buildPage(const EditorPage &page);
    // Adds the page as a tab of 'tabs'.
    void addTab(QTabWidget *tabs, const EditorPage &page);

    // The controls are handed to the window by their rows' into(): the form
    // keeps no list of them by name.

    // The first required row left empty, in page order; empty when none is.
    struct Missing
    {
        QString text;
        QWidget *control = nullptr;
    };
    Missing firstMissing() const;
    // The first box, in page order, whose text its column cannot hold (an
    // impossible date such as 31/02/2000, a word where a number goes), with
    // what to tell the user; empty when every box can be stored.
    Missing firstInvalid() const;
    // The first box whose text the last store could not write into its column.
    Missing firstUnwritten() const;
    // What is wrong with a box's text for its column, naming the box by its
    // label; empty when the text can be stored.
    static QString invalidText(const DataEdit *box);

    // Shows the page a control is on and gives it the focus.
    static void focusOn(QWidget *control);

Q_SIGNALS:
    // The user changed one of the controls.
    void userChanged();

private:
    QWidget *makeControl(const EditorRow &row, QWidget *parent);
    QWidget *makeDataControl(const EditorRow &row, QWidget *parent);
    static QWidget *makeNumber(const EditorRow &row, QWidget *parent);
    void addRow(QFormLayout &form, const EditorRow &row, QWidget *page);
    QHBoxLayout *pageButtons(const QList<SideButton> &buttons, QWidget *page);
    QWidget *withButtons(const EditorRow &row, QWidget *control, QWidget *parent);
    QToolButton *makeButton(const SideButton &side, QWidget *parent);
    void attachShared(const EditorRow &row, QWidget *control);
    static bool isEmpty(QWidget *control);
    // A box is checked as the user leaves it: the message, and the focus stays.
    void checkLeft(DataEdit *box);

    DataSource *m_source;
    QWidget *m_window;
    FocusColours::Controls m_colours;
    QList<QPair<QString, QPointer<QWidget>>> m_required;
    QList<QPointer<DataEdit>> m_edits; // the bound boxes, in page order
};
