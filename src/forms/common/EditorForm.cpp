/*
 * Builds an editor's pages from descriptions of their rows, and later tells which boxes are empty,
 * badly written or not yet stored. For each row addRow() makes the control, gives it the shared
 * habits, sets its buttons beside it and places it with its label. On the way attachShared()
 * enters it in m_required and m_edits where it qualifies. The first...() methods walk these lists
 * in the order the rows were built, so the pages must exist before a save is checked.
 */
#include "EditorForm.h"

#include "ColourBox.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataImage.h"
#include "DataLookupCombo.h"
#include "DataMemo.h"
#include "DateValue.h"
#include "Field.h"
#include "FocusLeft.h"
#include "Messages.h"
#include "NavigationKeys.h"
#include "Platform.h"
#include "ProgramIcons.h"
#include "StandardError.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

EditorForm::EditorForm(DataSource *source, QWidget *window, FocusColours::Controls colours)
    : QObject(window), m_source(source), m_window(window), m_colours(colours)
{
}

QWidget *EditorForm::buildPage(const EditorPage &page)
{
    auto *widget = new QWidget(m_window);
    widget->setObjectName(page.objectName);
    auto *body = new QVBoxLayout(widget);
    if (!page.buttons.isEmpty())
        body->addLayout(pageButtons(page.buttons, widget));
    auto *columns = new QHBoxLayout;
    body->addLayout(columns, 1);
    // Rounds up, so the last column is the shorter one: 7 rows in 2 columns give (7 + 2 - 1) / 2 =
    // 4, that is 4 and 3. max() prevents a division by zero.
    const int perColumn = (int(page.rows.size()) + page.columns - 1) / std::max(page.columns, 1);
    QFormLayout *form = nullptr;
    for (int k = 0; k < page.rows.size(); ++k) {
        // One row with a column count of 0 gives perColumn (1 + 0 - 1) / 1 = 0, which max() turns
        // into a valid divisor.
        if (k % std::max(perColumn, 1) == 0) {
            form = new QFormLayout;
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            columns->addLayout(form, 1);
        }
        addRow(*form, page.rows[k], widget);
    }
    // The note goes under the last column; a page without rows has no form to hold it.
    if (!page.note.isEmpty() && form) {
        auto *note = new QLabel(page.note, widget);
        note->setWordWrap(true);
        form->addRow(note);
    }
    return widget;
}

void EditorForm::addRow(QFormLayout &form, const EditorRow &row, QWidget *page)
{
    QWidget *control = makeControl(row, page);
    // Colours, keys and checks belong to the control itself, so they are attached before
    // withButtons() may wrap it in a box.
    attachShared(row, control);
    QWidget *field = withButtons(row, control, page);
    if (row.kind == ControlKind::Check) {
        // A check box carries the row's label as its own text, so the label column stays blank.
        form.addRow(QString(), field);
        return;
    }
    auto *label = new QLabel(row.label, page);
    label->setObjectName(row.labelName);
    // The buddy is the control, not the wrapper around it, so that a shortcut in the label leads
    // to the box.
    label->setBuddy(control);
    if (row.labelBuilt)
        row.labelBuilt(label);
    // A picture stands under its heading, across the page.
    if (row.kind == ControlKind::Image) {
        form.addRow(label);
        form.addRow(field);
        return;
    }
    form.addRow(label, field);
}

QHBoxLayout *EditorForm::pageButtons(const QList<SideButton> &buttons, QWidget *page)
{
    auto *line = new QHBoxLayout;
    for (const SideButton &side : buttons)
        line->addWidget(makeButton(side, page));
    line->addStretch();
    return line;
}

void EditorForm::addTab(QTabWidget *tabs, const EditorPage &page)
{
    tabs->addTab(buildPage(page), page.picture.isEmpty() ? QIcon() : programIcon(page.picture), page.caption);
}

QWidget *EditorForm::makeControl(const EditorRow &row, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (row.kind) {
    case ControlKind::Text:
    case ControlKind::Password: {
        auto *edit = new QLineEdit(parent);
        if (row.kind == ControlKind::Password)
            edit->setEchoMode(QLineEdit::Password);
        control = edit;
        break;
    }
    case ControlKind::Choice:
        control = new QComboBox(parent);
        break;
    case ControlKind::Number: control = makeNumber(row, parent); break;
    case ControlKind::Colour: {
        auto *box = new ColourBox(parent);
        connect(box, &ColourBox::userChanged, this, &EditorForm::userChanged);
        control = box;
        break;
    }
    // The remaining kinds are bound to a column. Of those above, only the colour box passes its
    // changes on to userChanged(); for the others the caller must connect to the control, for
    // instance in row.built.
    default:
        control = makeDataControl(row, parent);
    }
    control->setObjectName(row.objectName);
    // The callback gets the control named and, for the data kinds, already bound, but before
    // attachShared(): an accessible name set here is replaced by the row's label.
    if (row.built)
        row.built(control);
    return control;
}

QWidget *EditorForm::makeNumber(const EditorRow &row, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setRange(row.number.minimum, row.number.maximum);
    spin->setSuffix(row.number.suffix);
    // Qt shows this text in place of the minimum: in a range from 0 to 10 it stands for 0. An
    // empty text leaves the number on show.
    spin->setSpecialValueText(row.number.specialText);
    return spin;
}

// The controls bound to a column of the editor's source.
QWidget *EditorForm::makeDataControl(const EditorRow &row, QWidget *parent)
{
    // The controls are used through members of the same name, not through a common base class. A
    // new data kind therefore needs setDataSource(), setDataField() and a userChanged() signal.
    auto bind = [&](auto *control) {
        control->setDataSource(m_source);
        control->setDataField(row.field);
        using Control = std::remove_pointer_t<decltype(control)>;
        connect(control, &Control::userChanged, this, &EditorForm::userChanged);
        return control;
    };
    switch (row.kind) {
    case ControlKind::Memo:
        return bind(new DataMemo(parent));
    case ControlKind::Check: {
        DataCheckBox *box = bind(new DataCheckBox(parent));
        box->setText(row.label);
        return box;
    }
    case ControlKind::Lookup: {
        DataLookupCombo *lookup = bind(new DataLookupCombo(parent));
        // The column is bound before the list is described; DataLookupCombo::listRebuilt() shows
        // the field again, so the matching row appears once there are items.
        lookup->setItems(row.lookup.items);
        lookup->setListSource(row.lookup.source);
        lookup->setKeyField(row.lookup.keyField);
        lookup->setListField(row.lookup.listField);
        lookup->setClearsOnDelete(row.lookup.clearsOnDelete);
        return lookup;
    }
    case ControlKind::Image:
        return bind(new DataImage(parent));
    default: {
        DataEdit *edit = bind(new DataEdit(parent));
        // A read-only box still shows its column, but attachShared() leaves it out of m_edits and
        // so out of the format checks.
        edit->setReadOnly(row.readOnly);
        return edit;
    }
    }
}

QWidget *EditorForm::withButtons(const EditorRow &row, QWidget *control, QWidget *parent)
{
    if (row.buttons.isEmpty())
        return control;
    auto *box = new QWidget(parent);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(control, 1);
    // A picture's buttons stand in a column beside it.
    QBoxLayout *buttons = line;
    if (row.kind == ControlKind::Image) {
        buttons = new QVBoxLayout;
        line->addLayout(buttons);
    }
    for (const SideButton &side : row.buttons)
        buttons->addWidget(makeButton(side, box));
    // The spare height goes below the buttons, which keeps them at the top beside the picture.
    if (buttons != line)
        buttons->addStretch();
    return box;
}

QToolButton *EditorForm::makeButton(const SideButton &side, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(side.objectName);
    button->setIcon(programIcon(side.picture));
    button->setToolTip(side.hint);
    // A button with only a picture is announced by its hint.
    button->setAccessibleName(side.caption.isEmpty() ? side.hint : side.caption);
    if (!side.caption.isEmpty()) {
        button->setText(side.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus in the box being edited, and Tab passes the buttons by.
    button->setFocusPolicy(Qt::NoFocus);
    if (side.click)
        connectGuarded(button, &QToolButton::clicked, this, side.click);
    if (side.built)
        side.built(button);
    return button;
}

void EditorForm::attachShared(const EditorRow &row, QWidget *control)
{
    control->setAccessibleName(row.label);
    // A check box takes no colours but does move with the keys; a memo is the reverse. Choices and
    // pictures get neither, whatever row.habits says.
    const bool paints = row.kind != ControlKind::Check && row.kind != ControlKind::Image && row.kind != ControlKind::Choice;
    if (paints && (row.habits == RowHabits::All || row.habits == RowHabits::ColoursOnly))
        FocusColours::attach(control, m_colours);
    // A memo keeps Enter and the arrows for its lines, a choice for its items.
    const bool moves = row.kind != ControlKind::Memo && row.kind != ControlKind::Image && row.kind != ControlKind::Choice;
    if (moves && (row.habits == RowHabits::All || row.habits == RowHabits::KeysOnly))
        NavigationKeys::attach(control);
    // The text is both the mark of a required row and the message: firstMissing() returns it for
    // the save check to show.
    if (!row.required.isEmpty())
        m_required.append({row.required, control});
    auto *box = qobject_cast<DataEdit *>(control);
    // Only writable data boxes are listed, since their text can fail to fit the column's type.
    if (box && !row.readOnly) {
        m_edits.append(box);
        FocusLeft::attach(box, [this, box] { checkLeft(box); });
    }
}

void EditorForm::checkLeft(DataEdit *box)
{
    // A box hidden by a change of page is checked by the save that change makes.
    if (!box->isVisible())
        return;
    const QString text = invalidText(box);
    if (text.isEmpty())
        return;
    Platform::messages().error(text, QStringLiteral("Messaggio di errore"));
    // The user is brought back until the text fits or the box is emptied, as invalidText() accepts
    // an empty one.
    focusOn(box);
}

QString EditorForm::invalidText(const DataEdit *box)
{
    const Field *field = box->field();
    const QString text = box->text().trimmed();
    // An empty result means valid. Text the user has not modified is not judged, so a stored value
    // is never refused for the way it is displayed.
    if (!field || text.isEmpty() || !box->modified())
        return QString();
    const QString label = box->accessibleName();
    switch (field->type()) {
    case FieldType::DateTime:
        if (DateValue::fromItalian(text))
            return QString();
        return QStringLiteral("Attenzione «%1» in «%2» non è una data: scriverla come gg/mm/aaaa, per esempio 12/03/1990.")
            .arg(text, label);
    case FieldType::Integer: {
        bool ok = false;
        // Signs are accepted, decimals and grouping are not: "12" and "-3" pass, "12,5" and
        // "1.000" fail.
        text.toLongLong(&ok);
        if (ok)
            return QString();
        return QStringLiteral("Attenzione «%1» in «%2» non è un numero intero: scriverlo con le sole cifre, per esempio 12.")
            .arg(text, label);
    }
    case FieldType::Real: {
        bool ok = false;
        QString(text).replace(u',', u'.').toDouble(&ok);
        if (ok)
            return QString();
        return QStringLiteral("Attenzione «%1» in «%2» non è un numero: scriverlo con le cifre, per esempio 12,5.")
            .arg(text, label);
    }
    default: return QString();
    }
}

EditorForm::Missing EditorForm::firstInvalid() const
{
    // A QPointer becomes null when its box is destroyed, so boxes that are gone are skipped.
    for (const QPointer<DataEdit> &box : m_edits)
        if (box) {
            const QString text = invalidText(box);
            if (!text.isEmpty())
                return {text, box};
        }
    return {};
}

EditorForm::Missing EditorForm::firstUnwritten() const
{
    // modified() is also true for text merely typed, so the answer points to a refused box only
    // right after a failed store.
    for (const QPointer<DataEdit> &box : m_edits)
        if (box && box->modified())
            return {box->accessibleName(), box};
    return {};
}

EditorForm::Missing EditorForm::firstMissing() const
{
    for (const auto &[text, control] : m_required)
        if (control && isEmpty(control))
            return {text, control};
    return {};
}

bool EditorForm::isEmpty(QWidget *control)
{
    // The text is taken untrimmed. DataMemo and DataLookupCombo are recognised below through their
    // Qt base classes.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text().isEmpty();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->toPlainText().isEmpty();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText().isEmpty();
    // Other controls, such as a number box or a picture, always count as filled.
    return false;
}

void EditorForm::focusOn(QWidget *control)
{
    // Each tab page on the way up is made the current one.
    for (QWidget *child = control; child && child->parentWidget(); child = child->parentWidget()) {
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is the stack
        // and its grandparent the tab widget. Testing both leaves a plain stack alone, and
        // climbing on to the top also opens nested tabs.
        if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
    }
    // The focus is set last, because a control on a page still hidden could not take it at once.
    control->setFocus(Qt::OtherFocusReason);
}
