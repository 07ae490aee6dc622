#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DataSource;

// What kind of control a row of an editor holds.
enum class ControlKind {
    Edit,     // DataEdit, bound to the row's column
    Memo,     // DataMemo
    Check,    // DataCheckBox; the row's label is its text
    Lookup,   // DataLookupCombo over a list source
    Image,    // DataImage
    Colour,   // ColourBox, set and read by the window
    Text,     // an unbound QLineEdit
    Password, // an unbound QLineEdit that hides what is typed
    Choice,   // an unbound QComboBox
};

// A picture button beside a row's control: "new", "open", "choose a folder"...
struct SideButton
{
    QString objectName;
    QString picture; // a picture of the program's set
    QString hint;
    std::function<void()> click; // run through the error boundary
    // Written beside the picture when the button says what it does in words
    // ("Carica da File"); the hint alone otherwise.
    QString caption = {};
};

// A side button that runs a member function of its window.
template <typename Window>
SideButton sideButton(Window *window, const char *objectName, const char *picture, const char *hint, void (Window::*click)(),
                      const char *caption = "")
{
    return {QString::fromLatin1(objectName), QString::fromLatin1(picture), QString::fromUtf8(hint),
            [window, click] { (window->*click)(); }, QString::fromUtf8(caption)};
}

// The list a lookup offers: the rows of 'source', showing 'listField', storing 'keyField'.
struct LookupList
{
    DataSource *source = nullptr;
    QString keyField;
    QString listField;
    // Backspace or Delete empties the bound column.
    bool clearsOnDelete = true;
    // A fixed list instead of a source's rows: the column stores the text of
    // the item chosen ("M", "F").
    QStringList items = {};
};

// Which of the shared key and colour habits a row's control follows.
enum class RowHabits {
    All,         // focus colours and Enter/Down/Up navigation (where the kind takes them)
    ColoursOnly, // focus colours, the keys left to the control
    KeysOnly,    // Enter/Down/Up navigation, the control's colours left as they are
    None,
};

// One row of an editor: a label, one control and the buttons beside it.
struct EditorRow
{
    QString label;      // also the control's accessible name
    QString objectName; // the control's designer name ("DBEdit2")
    ControlKind kind = ControlKind::Edit;
    QString field = {}; // the bound column; empty for an unbound control
    QList<SideButton> buttons = {};
    // The refusal when the control is left empty ("Attenzione manca il Cognome");
    // empty when the row is not required.
    QString required = {};
    LookupList lookup = {};
    QString labelName = {}; // the label's object name, when a window or test needs it
    RowHabits habits = RowHabits::All;
    // Shown but not typed into (a date the program writes).
    bool readOnly = false;
};

// A page of an editor: a tab with its caption and picture, or, with no caption,
// the window's body itself.
struct EditorPage
{
    QString objectName; // "TabSheet1"
    QString caption;
    QString picture = {};
    QList<EditorRow> rows = {};
    // The rows are laid out in this many columns side by side, filled one
    // after the other from the top (a long page fits a screen).
    int columns = 1;
    // Buttons with their captions in a row above the page's rows (the prints
    // of the record shown).
    QList<SideButton> buttons = {};
};
