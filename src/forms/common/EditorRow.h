#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ColourBox;
class DataCheckBox;
class DataEdit;
class DataImage;
class DataLookupCombo;
class DataMemo;
class DataSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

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
    Number,   // an unbound QSpinBox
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
    // Hands the button made to the window that keeps it.
    std::function<void(QToolButton *)> built = {};

    // The window's member that receives the button once it is made.
    SideButton &into(QToolButton *&slot)
    {
        built = [&slot](QToolButton *made) { slot = made; };
        return *this;
    }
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

// The range and the words of a number row.
struct NumberRange
{
    int minimum = 0;
    int maximum = 99;
    QString suffix = {};      // written after the number (" giorni")
    QString specialText = {}; // shown in place of the minimum ("mai")
};

// One row of an editor: a label, one control and the buttons beside it.
// Rows are made by the builders of namespace Row below, which name each part
// and hand the typed control back to the window.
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
    NumberRange number = {};
    // Hand the control and its label, once made, to the window that keeps them.
    std::function<void(QWidget *)> built = {};
    std::function<void(QLabel *)> labelBuilt = {};
};

// A row whose control is of the type 'Control': the builders of Row return
// one, and into() names the window's member the control is handed to, so a
// window never looks its controls up by name.
template <typename Control>
struct TypedRow : EditorRow
{
    TypedRow &into(Control *&slot)
    {
        built = [&slot](QWidget *made) { slot = static_cast<Control *>(made); };
        return *this;
    }
    TypedRow &labelInto(QLabel *&slot, const QString &objectName)
    {
        labelName = objectName;
        labelBuilt = [&slot](QLabel *made) { slot = made; };
        return *this;
    }
    TypedRow &withButtons(QList<SideButton> side)
    {
        buttons = std::move(side);
        return *this;
    }
    // The refusal when the control is left empty ("Attenzione manca il Cognome").
    TypedRow &refusingEmpty(const QString &text)
    {
        required = text;
        return *this;
    }
    TypedRow &keeping(RowHabits kept)
    {
        habits = kept;
        return *this;
    }
    TypedRow &labelNamed(const QString &objectName)
    {
        labelName = objectName;
        return *this;
    }
    TypedRow &shownOnly()
    {
        readOnly = true;
        return *this;
    }
};

// The builders of the rows, one for each kind of control.
namespace Row {

template <typename Control>
TypedRow<Control> make(const QString &label, const QString &objectName, ControlKind kind, const QString &field = {})
{
    TypedRow<Control> row;
    row.label = label;
    row.objectName = objectName;
    row.kind = kind;
    row.field = field;
    return row;
}

inline TypedRow<DataEdit> edit(const QString &label, const QString &objectName, const QString &field)
{
    return make<DataEdit>(label, objectName, ControlKind::Edit, field);
}
inline TypedRow<DataMemo> memo(const QString &label, const QString &objectName, const QString &field)
{
    return make<DataMemo>(label, objectName, ControlKind::Memo, field);
}
inline TypedRow<DataCheckBox> check(const QString &label, const QString &objectName, const QString &field)
{
    return make<DataCheckBox>(label, objectName, ControlKind::Check, field);
}
inline TypedRow<DataLookupCombo> lookup(const QString &label, const QString &objectName, const QString &field, LookupList list)
{
    TypedRow<DataLookupCombo> row = make<DataLookupCombo>(label, objectName, ControlKind::Lookup, field);
    row.lookup = std::move(list);
    return row;
}
inline TypedRow<DataImage> image(const QString &label, const QString &objectName, const QString &field)
{
    return make<DataImage>(label, objectName, ControlKind::Image, field);
}
inline TypedRow<ColourBox> colour(const QString &label, const QString &objectName)
{
    return make<ColourBox>(label, objectName, ControlKind::Colour);
}
inline TypedRow<QLineEdit> text(const QString &label, const QString &objectName)
{
    return make<QLineEdit>(label, objectName, ControlKind::Text);
}
inline TypedRow<QLineEdit> password(const QString &label, const QString &objectName)
{
    return make<QLineEdit>(label, objectName, ControlKind::Password);
}
inline TypedRow<QComboBox> choice(const QString &label, const QString &objectName)
{
    return make<QComboBox>(label, objectName, ControlKind::Choice);
}
inline TypedRow<QSpinBox> number(const QString &label, const QString &objectName, NumberRange range)
{
    TypedRow<QSpinBox> row = make<QSpinBox>(label, objectName, ControlKind::Number);
    row.number = std::move(range);
    return row;
}

} // namespace Row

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
    // A wrapped text under the rows, across the page (what the settings mean).
    QString note = {};
};
